/*
 * Follows notes from the view's operations down to the messages a device receives, and the message
 * boxes shown when there is no device or it will not open. The fixture puts test services in place
 * of the program's, which record boxes and sleeps instead of showing or waiting. A test installs
 * devices, opens the output through the view, plays, and compares the recorded events. Destroying
 * the view is part of what is tested, as that resets and closes the output.
 */
#include <gtest/gtest.h>

#include <utility>

#include "ViewHost.h"
#include "core/TovarinView.h"
#include "midi/MidiOut.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TestServices.h"

namespace {

const char* const kNoDeviceText = "MIDI音源を使用できません";
const char* const kOpenFailedText =
    "MIDI音源が使用されているか、その他の理由で使用できません\nすでにMIDIファイルが開いているときは閉じて下さい";

// Notes when it is told to close, to show the reset came first, and has its notice to tell then.
struct ClosingDevice : RecordingDevice {
    void Close() override
    {
        // Copied before the close itself, so 1 means that one reset had already come, and the
        // initial -1 means that the device was never closed.
        resetsAtClose = resets;
        RecordingDevice::Close();
    }
    std::string TakeCloseNotice() override { return std::move(closeNotice); }
    int resetsAtClose = -1;
    std::string closeNotice;
};

struct MidiNotes : testing::Test {
    MidiNotes() { AfxSetServices(&services); }
    ~MidiNotes() override
    {
        // The view goes first, as it still needs the device to reset and close it, and the
        // services to show a notice.
        view.reset();
        MidiSetDevices({});
        AfxSetServices(nullptr);
    }
    // Puts count devices of one type in the list and returns the last, which is the one the view
    // opens by default. The list owns it, so the pointer is good until the list is replaced. A
    // count of 0 would give null.
    template <typename Device>
    Device* Install(int count = 1)
    {
        std::vector<std::unique_ptr<MidiDevice>> devices;
        Device* last = nullptr;
        for (int i = 0; i < count; ++i) {
            auto device = std::make_unique<Device>();
            last = device.get();
            devices.push_back(std::move(device));
        }
        MidiSetDevices(std::move(devices));
        return last;
    }

    TestServices services;
    std::unique_ptr<CTovarinView> view = std::make_unique<CTovarinView>();
};

using Bytes = std::vector<std::vector<int>>;  // time, status, data 1, data 2

Bytes Sent(const RecordingDevice& device, std::int64_t since)
{
    Bytes bytes;
    for (const RecordingDevice::Event& e : device.events) {
        // Times are made relative to the start of the operation, as the clock is not set back
        // between cases.
        bytes.push_back({static_cast<int>(e.timeMs - since), e.status, e.data1, e.data2});
    }
    return bytes;
}

TEST_F(MidiNotes, EachOperationSendsItsMessagesOnChannelOne)
{
    RecordingDevice* device = Install<RecordingDevice>(3);
    ASSERT_TRUE(view->OpenMidiOut());
    EXPECT_EQ(g_hMidiOut, device);  // the last device listed
    const struct {
        const char* operation;
        std::function<void(CTovarinView&)> play;
        Bytes expected;
        std::vector<unsigned> sleeps;
    } cases[] = {
        {"NoteOn(127, 60)", [](CTovarinView& v) { v.NoteOn(127, 60); }, {{0, 0xB0, 10, 35}, {0, 0x90, 60, 127}}, {}},
        {"NoteOn(127, 100)", [](CTovarinView& v) { v.NoteOn(127, 100); }, {{0, 0xB0, 10, 0}, {0, 0x90, 100, 127}}, {}},
        {"NoteOn(90, 31)", [](CTovarinView& v) { v.NoteOn(90, 31); }, {{0, 0xB0, 10, 64}, {0, 0x90, 31, 90}}, {}},
        {"ChordNoteOn(72)", [](CTovarinView& v) { v.ChordNoteOn(72); }, {{0, 0x90, 72, 95}}, {}},
        {"NoteOff(60)", [](CTovarinView& v) { v.NoteOff(60); }, {{0, 0x80, 60, 0}}, {}},
        {"ShortNote(64)", [](CTovarinView& v) { v.ShortNote(64); }, {{0, 0x90, 64, 127}, {20, 0x80, 64, 127}}, {20}},
        {"chord notes out of range with their note-offs",
         [](CTovarinView& v) {
             // Data bytes end at 127, so 130 is not a note. 300 is 0x12C, whose ninth bit would
             // land in the lowest bit of the next byte. Nothing at all is expected to be sent for
             // either.
             v.ChordNoteOn(130);
             v.NoteOff(130);
             v.ChordNoteOn(300);  // would spill into the velocity byte if packed
             v.NoteOff(300);
         },
         {},
         {}},
    };
    for (const auto& c : cases) {
        // The same device and services serve all cases, so what the last one left is cleared
        // first.
        device->events.clear();
        services.sleeps.clear();
        const std::int64_t start = services.NowMs();
        c.play(*view);
        EXPECT_EQ(Sent(*device, start), c.expected) << c.operation;
        EXPECT_EQ(services.sleeps, c.sleeps) << c.operation;
    }
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(MidiNotes, WithoutADeviceTellsOnceAndStaysSilent)
{
    MidiSetDevices({});
    EXPECT_FALSE(view->OpenMidiOut());
    view->NoteOn(127, 60);
    view->ChordNoteOn(72);
    view->ShortNote(64);
    view->NoteOff(60);
    view.reset();  // reset and close with nothing open
    // One box for the failed open; the four silent operations after it and the view's going add
    // none.
    EXPECT_EQ(services.messageBoxes, std::vector<std::string>{kNoDeviceText});
    EXPECT_EQ(g_hMidiOut, nullptr);
}

TEST(MidiNotesInTheProgram, WithoutADeviceTheFirstPaintTellsOnceAndLaterPaintsDoNot)
{
    ViewHost host(false);
    MidiSetDevices({});
    host.Paint();
    // Entering and painting again, and then playing a note, are further chances for a second box.
    host.view->OnEnter();
    host.Paint();
    host.view->NoteOn(127, 60);
    EXPECT_EQ(host.services.messageBoxes, std::vector<std::string>{kNoDeviceText});
    EXPECT_EQ(g_hMidiOut, nullptr);
}

// A message box whose loop paints the view again, which opens again.
struct RepaintingServices : TestServices {
    int MessageBox(const std::string& text, const std::string& caption) override
    {
        // The pointer is cleared before the open inside, so a box shown by that open would not
        // start yet another round. It would be recorded ahead of the outer one and make the list
        // two long.
        if (CTovarinView* view = std::exchange(paintedView, nullptr)) {
            view->OpenMidiOut();
        }
        return TestServices::MessageBox(text, caption);
    }
    CTovarinView* paintedView = nullptr;
};

TEST(MidiNotesInTheProgram, AnOpenFromInsideTheMessageBoxShowsNoSecondBox)
{
    RepaintingServices services;
    AfxSetServices(&services);
    MidiSetDevices({});
    {
        CTovarinView view;
        services.paintedView = &view;
        EXPECT_FALSE(view.OpenMidiOut());
    }
    EXPECT_EQ(services.messageBoxes, std::vector<std::string>{kNoDeviceText});
    AfxSetServices(nullptr);
}

TEST_F(MidiNotes, AFailedOpenTellsWhyAndNothingIsSent)
{
    RecordingDevice* device = Install<RecordingDevice>();
    device->failOpen = true;
    EXPECT_FALSE(view->OpenMidiOut());
    EXPECT_EQ(services.messageBoxes, std::vector<std::string>{kOpenFailedText});
    view->NoteOn(127, 60);
    view.reset();
    EXPECT_TRUE(device->events.empty());
    // The counts only go up, so a sum of 0 means neither happened: an output that never opened is
    // not reset or closed.
    EXPECT_EQ(device->resets + device->closes, 0);
}

TEST_F(MidiNotes, TheViewGoingAwayResetsThenClosesTheOutput)
{
    ClosingDevice* device = Install<ClosingDevice>();
    ASSERT_TRUE(view->OpenMidiOut());
    view->NoteOn(127, 60);
    view.reset();
    EXPECT_EQ(device->resetsAtClose, 1);
    EXPECT_EQ(device->closes, 1);
    EXPECT_EQ(g_hMidiOut, device);  // the handle keeps its value after the close
    EXPECT_TRUE(services.messageBoxes.empty());
}

// A take kept elsewhere, say, is told in a message box as the view goes away.
TEST_F(MidiNotes, TheViewGoingAwayShowsTheNoticeOfTheClose)
{
    ClosingDevice* device = Install<ClosingDevice>();
    ASSERT_TRUE(view->OpenMidiOut());
    // Set only after the open, so the box can come from nothing but the close.
    device->closeNotice = "kept in 'elsewhere.mid'";
    view.reset();
    EXPECT_EQ(services.messageBoxes, std::vector<std::string>{"kept in 'elsewhere.mid'"});
}

}  // namespace
