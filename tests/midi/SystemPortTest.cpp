// The system's MIDI ports: their names and kinds as listed, the reset's messages, and, where the
// machine has an ALSA sequencer, a port of the test's own listed, opened and played, and the
// program's own port heard by the test's.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "midi/AlsaSequencerPort.h"
#include "midi/ShortMessage.h"
#include "midi/SystemPort.h"
#include "midi/TuningMessages.h"

namespace {

TEST(SystemPortNames, TheAddressIsTheNamesLastWord)
{
    const struct {
        const char* name;
        const char* address;
    } cases[] = {
        {"Synth:Synth input port 128:0", "128:0"},
        {"USB Keyboard:USB Keyboard MIDI 1 20:1", "20:1"},
        {"Midi Through:Midi Through Port-0 14:0", "14:0"},
        {"Alone", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddressOfPortName(c.name), c.address) << c.name;
    }
}

// RtMidi's names against the sequencer's port types by address.
TEST(SystemPortNames, ListsEveryPortButTheThroughOnesWithTheKindItsTypeGives)
{
    const std::map<std::string, unsigned> types = {
        {"14:0", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTHESIZER},
        {"20:0", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE | SND_SEQ_PORT_TYPE_PORT},
        {"128:0", SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_MIDI_GM | SND_SEQ_PORT_TYPE_SYNTHESIZER},
        {"130:2", SND_SEQ_PORT_TYPE_MIDI_MT32},
    };
    const std::vector<std::string> names = {
        "Midi Through:Midi Through Port-0 14:0",
        "USB Keyboard:USB Keyboard MIDI 1 20:0",
        "Synth:Synth input port 128:0",
        "Midi Through:Midi Through Port-1 14:1",
        "Emulator:MT-32 130:2",
        "Gone:Port of no known type 131:0",
        "Through Box:Out 1 132:0",         // "Through" in a name of another client's is no loop-back
        "Router:Midi Through copy 133:0",  // "Midi Through" counts only as the client
    };
    EXPECT_EQ(ListedPorts(names, types), (std::vector<ListedPort>{
                                             {"USB Keyboard:USB Keyboard MIDI 1 20:0", DeviceKind::Port},
                                             {"Synth:Synth input port 128:0", DeviceKind::Synthesiser},
                                             {"Emulator:MT-32 130:2", DeviceKind::Synthesiser},
                                             {"Gone:Port of no known type 131:0", DeviceKind::Port},
                                             {"Through Box:Out 1 132:0", DeviceKind::Port},
                                             {"Router:Midi Through copy 133:0", DeviceKind::Port},
                                         }));
}

// Every note stops on a synthesiser that knows either controller, on every channel.
TEST(SystemPortReset, SendsAllNotesOffAndAllSoundOffOnEachChannel)
{
    std::vector<DWORD> expected;
    for (DWORD channel = 0; channel < 16; ++channel) {
        expected.push_back(0x00007BB0 | channel);  // controller 123, all notes off
        expected.push_back(0x000078B0 | channel);  // controller 120, all sound off
    }
    EXPECT_EQ(ResetMessages(), expected);
}

const char* const kSequencerDevice = "/dev/snd/seq";
const char* const kTestClient = "Tovarin test synth";
const char* const kTestPort = "GM input";

// A port of the test's own on the machine's sequencer, typed as a synthesiser, that reads what
// reaches it. Without a sequencer (build machines have none) the tests are skipped.
class SequencerPort : public testing::Test {
protected:
    void SetUp() override
    {
        if (access(kSequencerDevice, F_OK) != 0) {
            GTEST_SKIP() << "no ALSA sequencer on this machine (" << kSequencerDevice
                         << "); the kernel module snd-seq-dummy gives one";
        }
        ASSERT_GE(snd_seq_open(&m_sequencer, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK), 0);
        snd_seq_set_client_name(m_sequencer, kTestClient);
        m_port = snd_seq_create_simple_port(
            m_sequencer, kTestPort, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
            SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_SYNTHESIZER | SND_SEQ_PORT_TYPE_APPLICATION);
        ASSERT_GE(m_port, 0);
        m_ports = SystemPorts();
    }
    void TearDown() override
    {
        m_ports.clear();
        if (m_sequencer != nullptr) {
            snd_seq_close(m_sequencer);
        }
    }

    MidiDevice* OurPort() const
    {
        const std::string prefix = std::string(kTestClient) + ":" + kTestPort + " ";
        const auto found = std::find_if(m_ports.begin(), m_ports.end(),
                                        [&](const auto& port) { return port->Name().rfind(prefix, 0) == 0; });
        return found == m_ports.end() ? nullptr : found->get();
    }

    // The notes and controllers that reached the port, waiting up to two seconds for them.
    std::vector<snd_seq_event_t> Received(size_t count)
    {
        std::vector<snd_seq_event_t> events;
        for (int wait = 0; wait < 200 && events.size() < count; ++wait) {
            snd_seq_event_t* event = nullptr;
            while (snd_seq_event_input(m_sequencer, &event) >= 0 && event != nullptr) {
                if (event->type == SND_SEQ_EVENT_NOTEON || event->type == SND_SEQ_EVENT_CONTROLLER) {
                    events.push_back(*event);
                }
            }
            if (events.size() < count) {
                usleep(10000);
            }
        }
        return events;
    }

    // The system-exclusive bytes that reached the port, one message after another, waiting up to
    // two seconds for them.
    std::vector<BYTE> ReceivedExclusive(size_t count)
    {
        std::vector<BYTE> bytes;
        for (int wait = 0; wait < 200 && bytes.size() < count; ++wait) {
            snd_seq_event_t* event = nullptr;
            while (snd_seq_event_input(m_sequencer, &event) >= 0 && event != nullptr) {
                if (event->type == SND_SEQ_EVENT_SYSEX) {
                    const auto* data = static_cast<const BYTE*>(event->data.ext.ptr);
                    bytes.insert(bytes.end(), data, data + event->data.ext.len);
                }
            }
            if (bytes.size() < count) {
                usleep(10000);
            }
        }
        return bytes;
    }

    snd_seq_t* m_sequencer = nullptr;
    int m_port = -1;
    MidiDeviceList m_ports;
};

TEST_F(SequencerPort, IsListedAsASynthesiserAndNoThroughPortIs)
{
    const MidiDevice* ours = OurPort();
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(ours->Kind(), DeviceKind::Synthesiser);
    for (const auto& port : m_ports) {
        EXPECT_EQ(port->Name().find("Midi Through"), std::string::npos) << port->Name();
    }
}

TEST_F(SequencerPort, OpenedItGetsTheNotesAndTheReset)
{
    MidiDevice* ours = OurPort();
    ASSERT_NE(ours, nullptr);
    ASSERT_TRUE(ours->Open());
    ours->Send(0x007F3C90);
    ours->Reset();
    const std::vector<snd_seq_event_t> events = Received(33);
    ASSERT_EQ(events.size(), 33u);
    EXPECT_EQ(events[0].type, SND_SEQ_EVENT_NOTEON);
    EXPECT_EQ(events[0].data.note.channel, 0);
    EXPECT_EQ(events[0].data.note.note, 60);
    EXPECT_EQ(events[0].data.note.velocity, 127);
    for (size_t i = 1; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].type, SND_SEQ_EVENT_CONTROLLER);
        EXPECT_EQ(events[i].data.control.channel, (i - 1) / 2);
        EXPECT_EQ(events[i].data.control.param, i % 2 == 1 ? 123u : 120u);
        EXPECT_EQ(events[i].data.control.value, 0);
    }
    ours->Close();
}

TEST_F(SequencerPort, TunedItGetsTheTuningMessagesWhenItOpens)
{
    MidiDevice* ours = OurPort();
    ASSERT_NE(ours, nullptr);
    KeyTuning tuning = KeyTuning::EqualTemperament();
    tuning.cents[64] = 6386.3137;  // a just major third above middle C
    ours->SetTuning(tuning);
    ASSERT_TRUE(ours->Open());
    std::vector<BYTE> expected;
    for (const SystemExclusive& message : TuningMessages(tuning)) {
        expected.insert(expected.end(), message.begin(), message.end());
    }
    EXPECT_EQ(ReceivedExclusive(expected.size()), expected);
    ours->Close();
}

// The program's own port: not listed as a device, and heard by a subscriber.
TEST_F(SequencerPort, TheProgramsOwnPortIsNoDeviceAndReachesItsSubscriber)
{
    std::string why;
    std::ostringstream said;
    const auto own = OpenAlsaSequencerPort(OpenAlsaSequencerClient(why), why, said);
    ASSERT_NE(own, nullptr) << said.str();
    for (const auto& port : SystemPorts()) {
        EXPECT_NE(port->Name().rfind("Tovarin:", 0), 0u) << port->Name();
    }
    // Its client is the one of this process named so (a Tovarin of the developer's may run too).
    int client = -1;
    snd_seq_client_info_t* info = nullptr;
    snd_seq_client_info_alloca(&info);
    snd_seq_client_info_set_client(info, -1);
    while (client < 0 && snd_seq_query_next_client(m_sequencer, info) >= 0) {
        if (std::string(snd_seq_client_info_get_name(info)) == "Tovarin" &&
            snd_seq_client_info_get_pid(info) == getpid()) {
            client = snd_seq_client_info_get_client(info);
        }
    }
    ASSERT_GE(client, 0);
    ASSERT_GE(snd_seq_connect_from(m_sequencer, m_port, client, 0), 0);
    own->Send(0x007F3C90);
    own->Send(PackShortMessage(kControlChange, kAllNotesOff, 0));
    const std::vector<snd_seq_event_t> events = Received(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, SND_SEQ_EVENT_NOTEON);
    EXPECT_EQ(events[0].data.note.note, 60);
    EXPECT_EQ(events[1].type, SND_SEQ_EVENT_CONTROLLER);
    EXPECT_EQ(events[1].data.control.param, kAllNotesOff);
}

}  // namespace
