/*
 * Lists the ALSA sequencer's output ports and plays to one of them through RtMidi. Listing joins
 * RtMidi's port names with the port types asked of ALSA itself, matched by the address that ends
 * each name. A SystemPort keeps only its name and kind until Open looks that name up again and
 * connects. A null m_out means closed, and messages sent then are dropped; a tuning set meanwhile
 * is kept and goes out at the next Open.
 */
#include "midi/SystemPort.h"

#include <alsa/asoundlib.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "midi/ShortMessage.h"
#include "midi/TuningMessages.h"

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
        // The empty map is no error for the listing: ports without a known type count as plain
        // ports.
        return types;
    }
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    // Both records live on this function's stack, so they need no free and must not outlive the
    // call.
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // The query looks for the next id above the one set, so -1 makes it begin with client 0; the
    // ports below start the same way.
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
    // Notes still sounding are stopped while the connection exists; Close by itself sends nothing.
    if (m_out != nullptr) {
        Reset();
    }
}

bool SystemPort::Open()
{
    // Dropping the old connection first means that a failed Open leaves the port closed, not on
    // its former connection.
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
        // PortNames keeps RtMidi's order, so the position in the list is the port number; of equal
        // names the first is taken.
        out->openPort(static_cast<unsigned>(found - names.begin()), kClientName);
    } catch (const RtMidiError&) {
        return false;
    }
    // Only a connection that opened is kept, and it must be in place before SendTuning, whose
    // messages are dropped while m_out is null.
    m_out = std::move(out);
    SendTuning();
    return true;
}

void SystemPort::Send(DWORD message)
{
    if (m_out == nullptr) {
        return;
    }
    const unsigned char bytes[] = {StatusByte(message), Data1Byte(message), Data2Byte(message)};
    try {
        // The length follows the status: a program change (0xC0) sends two bytes and leaves out
        // the third, a note-on (0x90) sends all three.
        m_out->sendMessage(bytes, static_cast<size_t>(ShortMessageLength(bytes[0])));
    } catch (const RtMidiError&) {
        // A refused message is lost without notice, as with any send.
    }
}

void SystemPort::SendSystemExclusive(const std::vector<BYTE>& message)
{
    if (m_out == nullptr) {
        return;
    }
    try {
        m_out->sendMessage(message.data(), message.size());
    } catch (const RtMidiError&) {
    }
}

void SystemPort::SetTuning(const KeyTuning& tuning)
{
    // Stored even while closed, since Open sends it again on each new connection.
    m_tuning = tuning;
    SendTuning();
}

void SystemPort::SendTuning()
{
    if (!m_tuning) {
        return;
    }
    for (const SystemExclusive& message : TuningMessages(*m_tuning)) {
        SendSystemExclusive(message);
    }
    for (const DWORD message : TuningSelectMessages()) {
        Send(message);
    }
}

void SystemPort::Reset()
{
    for (const DWORD message : ResetMessages()) {
        Send(message);
    }
}

void SystemPort::Close() { m_out.reset(); }

DeviceKind KindOfAlsaPort(unsigned portType)
{
    // One synthesiser bit is enough, whatever other type bits the port has.
    return (portType & kSynthesiserTypes) != 0 ? DeviceKind::Synthesiser : DeviceKind::Port;
}

std::string AddressOfPortName(const std::string& portName)
{
    // The address follows the last space: "Synth:Port 128:0" gives "128:0", the form PortAddress
    // builds for the map's keys. A name without a space gives an empty string, which matches no
    // key.
    const size_t space = portName.rfind(' ');
    return space == std::string::npos ? std::string() : portName.substr(space + 1);
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
bool IsThroughPort(const std::string& portName) { return portName.rfind(kThroughClient, 0) == 0; }

std::vector<ListedPort> ListedPorts(const std::vector<std::string>& portNames,
                                    const std::map<std::string, unsigned>& typesByAddress)
{
    std::vector<ListedPort> ports;
    for (const std::string& name : portNames) {
        if (!IsThroughPort(name)) {
            const auto type = typesByAddress.find(AddressOfPortName(name));
            ports.push_back({name, type != typesByAddress.end() ? KindOfAlsaPort(type->second) : DeviceKind::Port});
        }
    }
    return ports;
}

std::vector<DWORD> ResetMessages()
{
    std::vector<DWORD> messages;
    for (int channel = 0; channel < kMidiChannels; ++channel) {
        const BYTE status = static_cast<BYTE>(kControlChange | channel);
        // For channel index 9 the status is 0xB9, and the packed message is 0x7BB9.
        messages.push_back(PackShortMessage(status, kAllNotesOff, 0));
        messages.push_back(PackShortMessage(status, kAllSoundOff, 0));
    }
    return messages;
}

MidiDeviceList SystemPorts()
{
    MidiDeviceList ports;
    // This connection serves only to read the names and ends with the function; each SystemPort
    // makes its own in Open.
    std::unique_ptr<RtMidiOut> out = NewAlsaOut();
    if (out == nullptr) {
        return ports;
    }
    for (ListedPort& port : ListedPorts(PortNames(*out), AlsaPortTypes())) {
        ports.push_back(std::make_unique<SystemPort>(std::move(port.name), port.kind));
    }
    return ports;
}
