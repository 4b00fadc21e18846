#include "midi/SystemPort.h"

#include <alsa/asoundlib.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "midi/ShortMessage.h"

namespace {

const char* const kClientName = "Tovarin";
const char* const kThroughClient = "Midi Through";
const char* const kSequencerDevice = "/dev/snd/seq";
const char* const kSequencerName = "default";

constexpr unsigned kSynthesiserTypes =
    SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_SYNTHESIZER | SND_SEQ_PORT_TYPE_MIDI_GM | SND_SEQ_PORT_TYPE_MIDI_GS |
    SND_SEQ_PORT_TYPE_MIDI_XG | SND_SEQ_PORT_TYPE_MIDI_MT32 | SND_SEQ_PORT_TYPE_MIDI_GM2;

std::string PortAddress(int client, int port) { return std::to_string(client) + ":" + std::to_string(port); }

// RtMidi gives no port types: they come from the sequencer itself, by "client:port" address.
std::map<std::string, unsigned> AlsaPortTypes()
{
    std::map<std::string, unsigned> types;
    snd_seq_t* sequencer = nullptr;
    if (snd_seq_open(&sequencer, kSequencerName, SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK) < 0) {
        return types;
    }
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(sequencer, client) >= 0) {
        const int clientId = snd_seq_client_info_get_client(client);
        snd_seq_port_info_set_client(port, clientId);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(sequencer, port) >= 0) {
            types[PortAddress(clientId, snd_seq_port_info_get_port(port))] = snd_seq_port_info_get_type(port);
        }
    }
    snd_seq_close(sequencer);
    return types;
}

// RtMidi's ALSA port names end with the port's address: "client name:port name 128:0".
std::string AddressOf(const std::string& portName)
{
    const size_t space = portName.rfind(' ');
    return space == std::string::npos ? std::string() : portName.substr(space + 1);
}

// The system's MIDI outputs are the ALSA sequencer's ports. Without a sequencer the constructor
// complains on stderr and throws: look first.
std::unique_ptr<RtMidiOut> NewAlsaOut()
{
    if (access(kSequencerDevice, F_OK) != 0) {
        return nullptr;
    }
    try {
        return std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kClientName);
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

// The ports' names in RtMidi's order; a port that goes while it is read ends the list there.
std::vector<std::string> PortNames(RtMidiOut& out)
{
    std::vector<std::string> names;
    try {
        const unsigned count = out.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            names.push_back(out.getPortName(i));
        }
    } catch (const RtMidiError&) {
    }
    return names;
}

}  // namespace

SystemPort::SystemPort(std::string name, DeviceKind kind) : m_name(std::move(name)), m_kind(kind) {}

SystemPort::~SystemPort()
{
    if (m_out != nullptr) {
        Reset();
    }
}

bool SystemPort::Open()
{
    Close();
    std::unique_ptr<RtMidiOut> out = NewAlsaOut();
    if (out == nullptr) {
        return false;
    }
    // Ports come and go: find this one again by its name.
    const std::vector<std::string> names = PortNames(*out);
    const auto found = std::find(names.begin(), names.end(), m_name);
    if (found == names.end()) {
        return false;
    }
    try {
        out->openPort(static_cast<unsigned>(found - names.begin()), kClientName);
    } catch (const RtMidiError&) {
        return false;
    }
    m_out = std::move(out);
    return true;
}

void SystemPort::SendBytes(const unsigned char* bytes, size_t size)
{
    if (m_out == nullptr) {
        return;
    }
    try {
        m_out->sendMessage(bytes, size);
    } catch (const RtMidiError&) {
        // A refused message is lost without notice, as with any send.
    }
}

void SystemPort::Send(DWORD message)
{
    const unsigned char bytes[] = {StatusByte(message), Data1Byte(message), Data2Byte(message)};
    SendBytes(bytes, static_cast<size_t>(ShortMessageLength(bytes[0])));
}

void SystemPort::Reset()
{
    for (int channel = 0; channel < kMidiChannels; ++channel) {
        const unsigned char status = static_cast<unsigned char>(kControlChange | channel);
        const unsigned char notesOff[] = {status, kAllNotesOff, 0};
        const unsigned char soundOff[] = {status, kAllSoundOff, 0};
        SendBytes(notesOff, sizeof notesOff);
        SendBytes(soundOff, sizeof soundOff);
    }
}

void SystemPort::Close() { m_out.reset(); }

DeviceKind KindOfAlsaPort(unsigned portType)
{
    return (portType & kSynthesiserTypes) != 0 ? DeviceKind::Synthesiser : DeviceKind::Port;
}

MidiDeviceList SystemPorts()
{
    MidiDeviceList ports;
    std::unique_ptr<RtMidiOut> out = NewAlsaOut();
    if (out == nullptr) {
        return ports;
    }
    const std::map<std::string, unsigned> types = AlsaPortTypes();
    for (std::string& name : PortNames(*out)) {
        if (name.rfind(kThroughClient, 0) != 0) {
            const auto type = types.find(AddressOf(name));
            const DeviceKind kind = type != types.end() ? KindOfAlsaPort(type->second) : DeviceKind::Port;
            ports.push_back(std::make_unique<SystemPort>(std::move(name), kind));
        }
    }
    return ports;
}
