#pragma once
// A MIDI output port of the system (ALSA sequencer), through RtMidi.
#include <memory>
#include <string>

#include "midi/DeviceList.h"

class RtMidiOut;

class SystemPort : public MidiDevice {
public:
    SystemPort(std::string name, DeviceKind kind);
    ~SystemPort() override;

    std::string Name() const override { return m_name; }
    bool Open() override;
    void Send(DWORD message) override;
    // All notes off and all sound off on every channel.
    void Reset() override;
    void Close() override;
    DeviceKind Kind() const override { return m_kind; }

private:
    void SendBytes(const unsigned char* bytes, size_t size);

    std::string m_name;
    DeviceKind m_kind;
    std::unique_ptr<RtMidiOut> m_out;
};

// A port whose ALSA port type (SND_SEQ_PORT_TYPE_* bits) says it sounds notes is a synthesiser:
// a controller keyboard's input or a plain interface is not.
DeviceKind KindOfAlsaPort(unsigned portType);

// The system's output ports except the loop-back "Through" ports; none where there is no ALSA
// sequencer.
MidiDeviceList SystemPorts();
