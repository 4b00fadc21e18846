#pragma once
// A MIDI output port of the system (ALSA sequencer), through RtMidi.
#include <memory>
#include <string>

#include "midi/DeviceList.h"

class RtMidiOut;

class SystemPort : public MidiDevice {
public:
    explicit SystemPort(std::string name);
    ~SystemPort() override;

    std::string Name() const override { return m_name; }
    bool Open() override;
    void Send(DWORD message) override;
    // All notes off and all sound off on every channel.
    void Reset() override;
    void Close() override;

private:
    void SendBytes(const unsigned char* bytes, size_t size);

    std::string m_name;
    std::unique_ptr<RtMidiOut> m_out;
};

// The system's output ports except the loop-back "Through" ports; none where there is no ALSA
// sequencer.
MidiDeviceList SystemPorts();
