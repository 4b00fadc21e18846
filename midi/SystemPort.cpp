#include "midi/SystemPort.h"

#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include "midi/ShortMessage.h"

namespace {

const char* const kClientName = "Tovarin";
const char* const kThroughClient = "Midi Through";
const char* const kSequencerDevice = "/dev/snd/seq";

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

}  // namespace

SystemPort::SystemPort(std::string name) : m_name(std::move(name)) {}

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
    try {
        // Ports come and go: find this one again by its name.
        const unsigned count = out->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            if (out->getPortName(i) == m_name) {
                out->openPort(i, kClientName);
                m_out = std::move(out);
                return true;
            }
        }
    } catch (const RtMidiError&) {
    }
    return false;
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

MidiDeviceList SystemPorts()
{
    MidiDeviceList ports;
    std::unique_ptr<RtMidiOut> out = NewAlsaOut();
    if (out == nullptr) {
        return ports;
    }
    try {
        const unsigned count = out->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            std::string name = out->getPortName(i);
            if (name.rfind(kThroughClient, 0) != 0) {
                ports.push_back(std::make_unique<SystemPort>(std::move(name)));
            }
        }
    } catch (const RtMidiError&) {
    }
    return ports;
}
