#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "files/OutputFile.h"
#include "midi/AudioFileWriter.h"
#include "midi/AudioOutputOrder.h"
#include "tests/midi/OfflineSynth.h"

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

}  // namespace
