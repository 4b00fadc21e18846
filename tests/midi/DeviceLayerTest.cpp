/*
 * Checks the midiOut functions, from open to shutdown, against devices that record what reaches
 * them. Each fixture test starts with two such devices handed to MidiSetDevices, keeps plain
 * pointers to look into them, and drives them through the handle that midiOutOpen gives. Two tests
 * put a MidiFileRecorder in the list instead and look at its file and closing notice. Shutdown
 * works on the global handle g_hMidiOut, so the tests of it open into that. The last test opens on
 * a second thread while the first shuts down.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "midi/DeviceList.h"
#include "midi/MidiFileRecorder.h"
#include "midi/MidiOut.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/VirtualClock.h"

namespace {

namespace fs = std::filesystem;

struct DeviceLayer : testing::Test {
    DeviceLayer()
    {
        auto first = std::make_unique<RecordingDevice>("first");
        auto second = std::make_unique<RecordingDevice>("second");
        // Taken before the moves below, which leave first and second empty. The pointers are good
        // only until the list is replaced.
        firstDevice = first.get();
        secondDevice = second.get();
        std::vector<std::unique_ptr<MidiDevice>> devices;
        devices.push_back(std::move(first));
        devices.push_back(std::move(second));
        MidiSetDevices(std::move(devices));
    }
    // Empties the list for the next test; the clock, a member, is still there while the devices
    // go.
    ~DeviceLayer() override { MidiSetDevices({}); }
    VirtualClock clock;
    RecordingDevice* firstDevice;
    RecordingDevice* secondDevice;
};

TEST_F(DeviceLayer, OpensByIndexAndDeliversPackedMessages)
{
    ASSERT_EQ(midiOutGetNumDevs(), 2u);
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, 1, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // The handle is the device's own address.
    EXPECT_EQ(out, secondDevice);
    EXPECT_TRUE(secondDevice->isOpen);
    EXPECT_FALSE(firstDevice->isOpen);

    clock.Advance(7);
    // The status is the lowest byte, then the data bytes: 0x007F3C90 is status 90, data 3C and 7F.
    EXPECT_EQ(midiOutShortMsg(out, 0x007F3C90), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(out, 0x000005C0), MMSYSERR_NOERROR);
    ASSERT_EQ(secondDevice->events.size(), 2u);
    const RecordingDevice::Event& noteOn = secondDevice->events[0];
    EXPECT_EQ(noteOn.timeMs, 7);
    EXPECT_EQ(noteOn.status, 0x90);
    EXPECT_EQ(noteOn.data1, 0x3C);
    EXPECT_EQ(noteOn.data2, 0x7F);
    EXPECT_EQ(secondDevice->events[1].status, 0xC0);
    EXPECT_EQ(secondDevice->events[1].data1, 5);

    midiOutReset(out);
    midiOutClose(out);
    // One reset after both calls: the close adds none of its own.
    EXPECT_EQ(secondDevice->resets, 1);
    EXPECT_EQ(secondDevice->closes, 1);
    EXPECT_FALSE(secondDevice->isOpen);
}

TEST_F(DeviceLayer, BadIndexAndFailedOpenLeaveTheHandleAlone)
{
    HMIDIOUT out = nullptr;
    // Two devices have indexes 0 and 1, so 2 is the first bad one.
    EXPECT_EQ(midiOutOpen(&out, 2, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    firstDevice->failOpen = true;
    EXPECT_NE(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    EXPECT_EQ(out, nullptr);
}

// Unlike a plain device, a recorder whose device fails still gives a handle along with the error,
// so the caller can go on sending into the take.
TEST_F(DeviceLayer, ARecordingKeepsWhatIsSentAfterItsDeviceFailedToOpen)
{
    auto device = std::make_unique<RecordingDevice>();
    device->failOpen = true;
    const fs::path take = fs::temp_directory_path() / ("tovarin-layer-" + std::to_string(getpid()) + ".mid");
    std::vector<std::unique_ptr<MidiDevice>> devices;
    devices.push_back(std::make_unique<MidiFileRecorder>(std::move(device), take.string()));
    MidiSetDevices(std::move(devices));
    HMIDIOUT out = nullptr;
    EXPECT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_ERROR);  // reported as failed
    ASSERT_NE(out, nullptr);
    midiOutShortMsg(out, 0x007F3C90);
    midiOutReset(out);
    // Filled beforehand, so that the empty notice below shows that the close overwrote it.
    std::string notice = "none yet";
    // The size expected next adds up as 22 bytes of headers, 7 of tempo, 4 of note-on, 12 from the
    // flush, 4 of note-off and 4 of end of track: 53.
    midiOutClose(out, &notice);
    // The tempo, the note-on and the reset's note-off, and the 12 bytes a flush leaves: the old end
    // of track turned into an event that holds the header of the new events' chunk.
    EXPECT_EQ(fs::file_size(take), 53u);
    EXPECT_EQ(notice, "");
    fs::remove(take);
}

TEST_F(DeviceLayer, AClosedRecordingThatWasLostHandsBackWhereItIsKept)
{
    const fs::path gone = fs::temp_directory_path() / ("tovarin-gone-" + std::to_string(getpid()));
    fs::create_directories(gone);
    std::vector<std::unique_ptr<MidiDevice>> devices;
    devices.push_back(
        std::make_unique<MidiFileRecorder>(std::make_unique<RecordingDevice>(), (gone / "t.mid").string()));
    MidiSetDevices(std::move(devices));
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // Removed while the recording is open, so the take can't stay at its path.
    fs::remove_all(gone);
    const char* home = std::getenv("HOME");
    // Copied, because setenv may make the pointer from getenv invalid; after that home is only
    // compared with null.
    const std::string savedHome = home != nullptr ? home : "";
    // The fallback file goes into the home folder, so this keeps it out of the real one.
    setenv("HOME", fs::temp_directory_path().c_str(), 1);
    testing::internal::CaptureStderr();
    std::string notice;
    midiOutClose(out, &notice);
    testing::internal::GetCapturedStderr();
    // A HOME that was not set is removed again, not left as an empty string.
    home != nullptr ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
    EXPECT_NE(notice.find((gone / "t.mid").string()), std::string::npos) << notice;
    const size_t keptAt = notice.find("kept in '");
    ASSERT_NE(keptAt, std::string::npos) << notice;
    // The opening "kept in '" is 9 characters long; the path runs from there to the last quote.
    const std::string kept = notice.substr(keptAt + 9, notice.rfind('\'') - keptAt - 9);
    EXPECT_TRUE(fs::exists(kept)) << kept;
    fs::remove(kept);
}

TEST_F(DeviceLayer, NullHandleDoesNothing)
{
    EXPECT_NE(midiOutShortMsg(nullptr, 0x007F3C90), MMSYSERR_NOERROR);
    EXPECT_NE(midiOutReset(nullptr), MMSYSERR_NOERROR);
    EXPECT_NE(midiOutClose(nullptr), MMSYSERR_NOERROR);
    EXPECT_TRUE(firstDevice->events.empty());
    EXPECT_TRUE(secondDevice->events.empty());
}

TEST_F(DeviceLayer, ShutdownStopsAndClosesTheOpenOutput)
{
    // MidiOutShutdown takes no handle, so the output has to be opened into the global one.
    ASSERT_EQ(midiOutOpen(&g_hMidiOut, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    MidiOutShutdown();
    EXPECT_EQ(firstDevice->resets, 1);
    EXPECT_EQ(firstDevice->closes, 1);
    EXPECT_FALSE(firstDevice->isOpen);
    // Replacing the list lets go of the handle to its device.
    MidiSetDevices({});
    EXPECT_EQ(g_hMidiOut, nullptr);
}

TEST_F(DeviceLayer, MalformedMessagesNeverReachTheDevice)
{
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // Each is one step from a valid message: 0x007F8090 has 0x80 as data 1, one above the limit,
    // and 0x017F3C90 is a good note-on but for its top byte.
    const DWORD malformed[] = {
        0x007F8090,  // data 1 above 127
        0x00803C90,  // data 2 above 127
        0x007F3C10,  // no status byte
        0x000000F8,  // not a channel message
        0x017F3C90,  // stray top byte
    };
    for (DWORD message : malformed) {
        EXPECT_NE(midiOutShortMsg(out, message), MMSYSERR_NOERROR) << std::hex << message;
    }
    EXPECT_TRUE(firstDevice->events.empty());
}

// A device whose open, once made slow, waits until the test lets it finish, as the built-in
// synthesiser's waits for its SoundFont or its sound server.
struct SlowDevice : RecordingDevice {
    bool Open() override
    {
        // A promise can be set only once, so at most one open may run with slow on. The base open
        // runs after the release, and until then the device is not open.
        if (slow) {
            entered.set_value();
            released.get_future().wait();
        }
        return RecordingDevice::Open();
    }
    bool slow = false;
    std::promise<void> entered;
    std::promise<void> released;
};

// The end on a signal comes on a thread of its own while the output is opened again: it neither
// waits for the open nor touches the half-opened device, and the open, as it returns, closes it.
TEST(DeviceLayerOpen, TheEndDoesNotWaitForASlowOpenAndNothingSoundsAfterIt)
{
    auto owned = std::make_unique<SlowDevice>();
    SlowDevice& device = *owned;
    std::vector<std::unique_ptr<MidiDevice>> devices;
    devices.push_back(std::move(owned));
    MidiSetDevices(std::move(devices));
    ASSERT_EQ(midiOutOpen(&g_hMidiOut, 0, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    midiOutClose(g_hMidiOut);  // the handle keeps pointing at the device

    // Set before the thread starts, so the thread is sure to see it.
    device.slow = true;
    UINT reopened = MMSYSERR_NOERROR;
    std::thread opener([&] { reopened = midiOutOpen(&g_hMidiOut, 0, 0, 0, CALLBACK_NULL); });
    // Waits until the open is inside the device, so that what follows happens in the middle of it.
    device.entered.get_future().wait();
    bool free = false;
    {
        // Only tries the lock, so an open that holds it shows as a failure and not as a hang. The
        // block lets go of it before the shutdown, as one thread may not lock a std::mutex twice.
        const std::unique_lock<std::mutex> lock(MidiDeviceMutex(), std::try_to_lock);
        free = lock.owns_lock();
    }
    EXPECT_TRUE(free) << "the open holds the device list's lock";
    if (free) {
        MidiOutShutdown();
    }
    EXPECT_EQ(device.resets, 0);
    // This is still the close made before the slow open; the shutdown added none.
    EXPECT_EQ(device.closes, 1);
    // Done whatever the checks above found, or the join would wait for good.
    device.released.set_value();
    opener.join();

    // The device itself opened, but the end had come, so the caller gets an error and the second
    // close is the open's own.
    EXPECT_EQ(reopened, MMSYSERR_ERROR);
    EXPECT_FALSE(device.isOpen);
    EXPECT_EQ(device.closes, 2);
    // There is no fixture here to empty the list. The reference to the device must not be used
    // after this.
    MidiSetDevices({});
}

}  // namespace
