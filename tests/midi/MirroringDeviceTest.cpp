// The device mirrored on the program's own port, through the output the view uses: the port gets
// what the device gets, in order, whether or not the device opens, and a reset as messages; it
// opens with the device and closes with it.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "midi/MidiOut.h"
#include "midi/MirroringDevice.h"
#include "midi/ShortMessage.h"
#include "midi/SystemPort.h"
#include "tests/support/RecordingDevice.h"

namespace {

// What the ports of the test's kind heard, and how many are open.
std::vector<DWORD> g_heard;
// Raised and lowered by the port's own constructor and destructor and not cleared by the fixture,
// so the count is right only if the ports of earlier tests have been destroyed.
int g_openPorts = 0;
// Closing a port does not lower this count, so a close and a reopen within one test show as 2. The
// fixture sets it back to zero.
int g_portsOpened = 0;

class ListeningPort : public OwnMidiPort {
public:
    ListeningPort()
    {
        ++g_openPorts;
        ++g_portsOpened;
    }
    ~ListeningPort() override { --g_openPorts; }
    void Send(DWORD message) override { g_heard.push_back(message); }
};

std::unique_ptr<OwnMidiPort> OpenListening(std::ostream&) { return std::make_unique<ListeningPort>(); }
std::unique_ptr<OwnMidiPort> OpenNothing(std::ostream&) { return nullptr; }
std::string Anywhere() { return {}; }

const OwnPortKind kListening{"test", "a port of the test's", OpenListening, Anywhere};
const OwnPortKind kMissing{"test", "a port that does not open", OpenNothing, Anywhere};

struct Mirrored : testing::Test {
    Mirrored()
    {
        g_heard.clear();
        g_portsOpened = 0;
    }
    // An empty list takes the place of this test's devices, so the next test starts without them.
    ~Mirrored() override { MidiSetDevices({}); }

    HMIDIOUT Use(bool deviceOpens, const OwnPortKind& kind = kListening)
    {
        auto recording = std::make_unique<RecordingDevice>();
        recording->failOpen = !deviceOpens;
        // The raw pointer is taken before the recording is moved into the mirroring device, which
        // owns it from then on. It may be used only while the device list set below stays in
        // place.
        device = recording.get();
        std::vector<std::unique_ptr<MidiDevice>> devices;
        devices.push_back(std::make_unique<MirroringDevice>(std::move(recording), kind));
        MidiSetDevices(std::move(devices));
        HMIDIOUT out = nullptr;
        // With failOpen set the call must report MMSYSERR_ERROR, yet the tests still expect a
        // usable handle in out.
        EXPECT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), deviceOpens ? MMSYSERR_NOERROR : MMSYSERR_ERROR);
        return out;
    }

    RecordingDevice* device = nullptr;
};

// The low four bits of a status byte are the channel: the first six messages are on channel 0 and
// the last on channel 3, so a mirror that lost the channel would be noticed.
const std::vector<DWORD> kPlayed = {
    PackShortMessage(kProgramChange, 12, 0),
    PackShortMessage(kControlChange, 10, 40),
    PackShortMessage(kNoteOn, 55, 127),
    PackShortMessage(kNoteOn, 67, 95),
    PackShortMessage(kNoteOff, 55, 0),
    PackShortMessage(kNoteOff, 67, 0),
    PackShortMessage(kControlChange | 3, 91, 127),
};

// Texts, tunings and resets are kept in other members of the recording, so the result holds short
// messages alone and compares directly with kPlayed.
std::vector<DWORD> Heard(const RecordingDevice& device)
{
    std::vector<DWORD> messages;
    for (const RecordingDevice::Event& e : device.events) {
        messages.push_back(PackShortMessage(e.status, e.data1, e.data2));
    }
    return messages;
}

// A line of text for the take, and a place's tuning, go to the device alone.
TEST_F(Mirrored, ThePortGetsWhatTheDeviceGetsThenTheResetAsMessages)
{
    HMIDIOUT out = Use(true);
    for (const DWORD message : kPlayed) {
        midiOutShortMsg(out, message);
    }
    midiOutText(out, "tovarin-place 1");
    KeyTuning tuning = KeyTuning::EqualTemperament();
    // Raising one key by 50 cents makes this differ from equal temperament, so a default tuning in
    // its place would fail the comparison.
    tuning.cents[60] += 50;
    midiOutSetTuning(out, tuning);
    EXPECT_EQ(device->tunings, std::vector<KeyTuning>{tuning});
    midiOutReset(out);
    EXPECT_EQ(Heard(*device), kPlayed);
    ASSERT_EQ(device->texts.size(), 1u);
    EXPECT_EQ(device->texts[0].line, "tovarin-place 1");
    EXPECT_EQ(device->resets, 1);
    std::vector<DWORD> expected = kPlayed;
    // The device counts one reset and records no messages for it, while the port must hear these
    // after the played ones.
    for (const DWORD message : ResetMessages()) {
        expected.push_back(message);
    }
    EXPECT_EQ(g_heard, expected);
}

TEST_F(Mirrored, ThePortPlaysOnWhenTheDeviceDoesNotOpen)
{
    HMIDIOUT out = Use(false);
    ASSERT_NE(out, nullptr);
    for (const DWORD message : kPlayed) {
        midiOutShortMsg(out, message);
    }
    EXPECT_EQ(g_heard, kPlayed);
    EXPECT_TRUE(device->events.empty());
}

TEST_F(Mirrored, TheDevicePlaysOnWhenThePortDoesNotOpen)
{
    HMIDIOUT out = Use(true, kMissing);
    for (const DWORD message : kPlayed) {
        midiOutShortMsg(out, message);
    }
    midiOutReset(out);
    EXPECT_EQ(Heard(*device), kPlayed);
}

TEST_F(Mirrored, ThePortOpensWithTheDeviceAndClosesWithIt)
{
    HMIDIOUT out = Use(true);
    EXPECT_EQ(g_openPorts, 1);
    midiOutClose(out);
    EXPECT_EQ(g_openPorts, 0);
    // The closed handle is used on purpose: the message must not reach g_heard, which has been
    // empty since the fixture was made.
    midiOutShortMsg(out, kPlayed[0]);
    EXPECT_TRUE(g_heard.empty()) << "sent to a closed port";
    ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    EXPECT_EQ(g_openPorts, 1);
    // Two openings with one port open show that the reopen made a new port and that the first one
    // is gone.
    EXPECT_EQ(g_portsOpened, 2);
}

}  // namespace
