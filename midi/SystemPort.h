#pragma once
// A MIDI output port of the system (ALSA sequencer), through RtMidi.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "midi/DeviceList.h"

class RtMidiOut;

class SystemPort : public MidiDevice {
public:
    SystemPort(std::string name, DeviceKind kind);
    ~SystemPort() override;

    std::string Name() const override { return m_name; }
    // Sends the tuning, when there is one, once the port is open.
    bool Open() override;
    void Send(DWORD message) override;
    void SendSystemExclusive(const std::vector<BYTE>& message) override;
    void SetTuning(const KeyTuning& tuning) override;
    // All notes off and all sound off on every channel.
    void Reset() override;
    void Close() override;
    DeviceKind Kind() const override { return m_kind; }

private:
    void SendTuning();

    std::string m_name;
    DeviceKind m_kind;
    std::unique_ptr<RtMidiOut> m_out;
    std::optional<KeyTuning> m_tuning;  // none: the device keeps its own
};

// A port whose ALSA port type (SND_SEQ_PORT_TYPE_* bits) says it sounds notes is a synthesiser:
// a controller keyboard's input or a plain interface is not.
DeviceKind KindOfAlsaPort(unsigned portType);

// The last word of an RtMidi ALSA port name, where RtMidi puts the sequencer's "client:port"
// address ("Synth:Synth input port 128:0" gives "128:0"); empty for a name of one word.
std::string AddressOfPortName(const std::string& portName);

// The sequencer's loop-back ports, which only pass the messages on.
bool IsThroughPort(const std::string& portName);

struct ListedPort {
    std::string name;
    DeviceKind kind;
    bool operator==(const ListedPort& o) const { return name == o.name && kind == o.kind; }
};
// The ports to list, in RtMidi's order without the "Through" ports, each with the kind that its
// port type, looked up by its address, gives; a port of no known type is a plain port.
std::vector<ListedPort> ListedPorts(const std::vector<std::string>& portNames,
                                    const std::map<std::string, unsigned>& typesByAddress);

// What the reset sends: all notes off, then all sound off, on each channel in turn.
std::vector<DWORD> ResetMessages();

// The system's output ports except the loop-back "Through" ports; none where there is no ALSA
// sequencer.
MidiDeviceList SystemPorts();
