#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "files/OutputFile.h"
#include "midi/AudioFileWriter.h"
#include "midi/AudioOutputOrder.h"
#include "midi/ShortMessage.h"
#include "tests/midi/OfflineSynth.h"
#include "tests/support/VirtualClock.h"

namespace {

namespace fs = std::filesystem;

// A network file system, or one that is full, may take every write and refuse the data only when
// the file is made to last.
std::atomic<bool> g_syncFails{false};

}  // namespace

extern "C" int fsync(int fd)
{
    if (g_syncFails) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

struct AudioFileWriters : OfflineSynth {
    AudioFileWriters() : path(fs::temp_directory_path() / ("tovarin-writer-" + std::to_string(getpid()) + ".wav")) {}
    ~AudioFileWriters() override
    {
        g_syncFails = false;
        fs::remove(path);
    }
    fs::path path;
};

TEST_F(AudioFileWriters, DataTheFileSystemRefusesAtTheEndFailsTheRun)
{
    std::string why;
    auto writer = AudioFileWriter::Start(path.string(), *synth, why);
    ASSERT_NE(writer, nullptr) << why;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g_syncFails = true;
    const std::string notice = writer->Stop();
    EXPECT_NE(notice.find("could not be written whole: Input/output error"), std::string::npos) << notice;
    EXPECT_TRUE(AnOutputFileFailed());
}

// The output opens with the device, after the start-up checks: a folder gone since then.
TEST_F(AudioFileWriters, AFileThatCannotBeOpenedSaysWhyAndFailsTheRun)
{
    const std::string gone = (path / "take.wav").string();
    std::string why;
    EXPECT_EQ(AudioOutputsFor(kDefaultAudioDriver, gone).front().start(*synth, why), nullptr);
    EXPECT_EQ(why, "cannot write the audio file '" + gone + "': No such file or directory");
    EXPECT_TRUE(AnOutputFileFailed());
}

// In step with a virtual clock: the file holds the sound up to the clock's time at each message
// and at the stop, and a note sounds from its time on, not before.
TEST_F(AudioFileWriters, InStepTheFileFollowsTheClock)
{
    constexpr int kFramesPerMs = 48;
    constexpr unsigned kNoteAtMs = 100;
    constexpr unsigned kStopAfterMs = 250;
    constexpr size_t kHeaderBytes = 44;
    constexpr size_t kFrameBytes = 4;
    VirtualClock clock;
    clock.Advance(1000);  // the file starts at the clock's time, whatever it is
    std::string why;
    auto writer = AudioFileWriter::Start(path.string(), *synth, why, AudioFilePace::InStep);
    ASSERT_NE(writer, nullptr) << why;
    clock.Advance(kNoteAtMs);
    writer->Wake();
    synth->Play(PackShortMessage(kNoteOn, 60, 100));
    clock.Advance(kStopAfterMs);
    EXPECT_EQ(writer->Stop(), "");

    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), kHeaderBytes + (kNoteAtMs + kStopAfterMs) * kFramesPerMs * kFrameBytes);
    const auto loud = [&](size_t fromFrame, size_t toFrame) {
        for (size_t i = kHeaderBytes + fromFrame * kFrameBytes; i < kHeaderBytes + toFrame * kFrameBytes; ++i) {
            if (bytes[i] != 0)
                return true;
        }
        return false;
    };
    const size_t noteFrame = kNoteAtMs * kFramesPerMs;
    EXPECT_FALSE(loud(0, noteFrame)) << "silence before the note";
    EXPECT_TRUE(loud(noteFrame, noteFrame + 10 * kFramesPerMs)) << "the note within 10 ms of its time";
}

}  // namespace
