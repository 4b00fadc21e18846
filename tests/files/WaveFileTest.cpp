#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/WaveFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBlockFrames = 64;
constexpr size_t kHeaderBytes = 44;
constexpr size_t kFrameBytes = 4;
constexpr size_t kBlockBytes = kBlockFrames * kFrameBytes;

std::uint32_t LittleEndian(const std::string& bytes, size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

struct WaveFiles : testing::Test {
    WaveFiles() : path(fs::temp_directory_path() / ("tovarin-wave-" + std::to_string(getpid()) + ".wav")) {}
    ~WaveFiles() override { fs::remove(path); }

    std::string Contents() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The frames the header says the file holds, after checking that it says exactly what the
    // file holds and in which format.
    size_t HeaderFrames() const
    {
        const std::string bytes = Contents();
        EXPECT_GE(bytes.size(), kHeaderBytes);
        if (bytes.size() < kHeaderBytes) {
            return 0;
        }
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(LittleEndian(bytes, 4, 4), bytes.size() - 8);
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(LittleEndian(bytes, 16, 4), 16u);
        EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u);  // PCM
        EXPECT_EQ(LittleEndian(bytes, 22, 2), static_cast<std::uint32_t>(kChannels));
        EXPECT_EQ(LittleEndian(bytes, 24, 4), static_cast<std::uint32_t>(kRate));
        EXPECT_EQ(LittleEndian(bytes, 28, 4), kRate * kFrameBytes);
        EXPECT_EQ(LittleEndian(bytes, 32, 2), kFrameBytes);
        EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u);
        EXPECT_EQ(bytes.substr(36, 4), "data");
        EXPECT_EQ(LittleEndian(bytes, 40, 4), bytes.size() - kHeaderBytes);
        return (bytes.size() - kHeaderBytes) / kFrameBytes;
    }

    // Samples that tell their place, negative ones among them.
    static std::vector<short> Block(int number)
    {
        std::vector<short> samples(kBlockFrames * kChannels);
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = static_cast<short>((number * 1000 + static_cast<int>(i)) * (i % 2 ? -1 : 1));
        }
        return samples;
    }

    fs::path path;
};

TEST_F(WaveFiles, TheHeaderSaysExactlyWhatTheFileHoldsAfterEveryBlock)
{
    std::ofstream(path) << std::string(10000, 'x');  // an existing file is emptied
    std::string why;
    const auto file = WaveFile::Create(path.string(), kRate, kChannels, why);
    ASSERT_NE(file, nullptr) << why;
    EXPECT_EQ(HeaderFrames(), 0u);
    constexpr int kBlocks = 5;
    for (int block = 0; block < kBlocks; ++block) {
        ASSERT_TRUE(file->Append(Block(block).data(), kBlockFrames));
        EXPECT_EQ(HeaderFrames(), static_cast<size_t>((block + 1) * kBlockFrames));
    }
    EXPECT_EQ(file->Failure(), "");
    EXPECT_DOUBLE_EQ(file->Seconds(), kBlocks * kBlockFrames / double(kRate));

    const std::string bytes = Contents();
    for (int block = 0; block < kBlocks; ++block) {
        const std::vector<short> samples = Block(block);
        for (size_t i = 0; i < samples.size(); ++i) {
            const size_t at = kHeaderBytes + block * kBlockBytes + 2 * i;
            ASSERT_EQ(static_cast<short>(LittleEndian(bytes, at, 2)), samples[i]) << block << " " << i;
        }
    }
}

// A pipe put in place of the file after the start-up check: refused, not written or waited on
// for a reader.
TEST_F(WaveFiles, APipeIsRefusedWhetherOrNotItIsRead)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read" : "not read");
        std::string why;
        EXPECT_EQ(WaveFile::Create(path.string(), kRate, kChannels, why), nullptr);
        EXPECT_EQ(why, "is not a regular file");
        close(reader);
    }
}

// A full disk, as the file-size limit makes it (a write past it fails, one up to it goes
// through in part): what the failed write added goes again, the header says what is left.
TEST_F(WaveFiles, AFailedWriteIsUndoneAndTheHeaderStaysTrue)
{
    struct Case {
        rlim_t limit;
        size_t framesKept;
        bool fileKept;
    };
    const Case cases[] = {
        {kHeaderBytes + 2 * kBlockBytes + 100, 2 * kBlockFrames, true},  // the third block ends midway
        {kHeaderBytes + 3 * kBlockBytes, 3 * kBlockFrames, true},        // the fourth finds no room
        {20, 0, false},                                                  // not even the header fits
    };
    signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        std::string why;
        auto file = WaveFile::Create(path.string(), kRate, kChannels, why);
        bool failed = false;
        for (int block = 0; block < 6 && file != nullptr; ++block) {
            failed = failed || !file->Append(Block(block).data(), kBlockFrames);
        }
        setrlimit(RLIMIT_FSIZE, &previous);
        ASSERT_NE(file, nullptr) << why;
        EXPECT_TRUE(failed);
        EXPECT_EQ(file->Failure(), "File too large");
        EXPECT_DOUBLE_EQ(file->Seconds(), c.framesKept / double(kRate));
        file.reset();
        if (c.fileKept) {
            EXPECT_EQ(HeaderFrames(), c.framesKept);
        } else {
            EXPECT_EQ(fs::file_size(path), 0u);
        }
    }
    signal(SIGXFSZ, SIG_DFL);
}

}  // namespace
