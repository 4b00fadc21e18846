#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "files/MidiFile.h"
#include "files/MidiFileTexts.h"
#include "tests/files/WriteHooks.h"

namespace {

namespace fs = std::filesystem;

// The file as the soak's strict reader sees it: one line per channel message, "milliseconds
// BYTES", or the first fault it finds.
std::vector<std::string> ReadTake(const fs::path& file)
{
    const std::string command = "/usr/bin/python3 " TOVARIN_TAKE_READER " '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::string> lines;
    char line[256];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        lines.emplace_back(line, std::strlen(line) - 1);
    }
    EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0) << command;
    return lines;
}

struct MidiFiles : testing::Test {
    MidiFiles() : folder(fs::temp_directory_path() / ("tovarin-midi-file-" + std::to_string(getpid())))
    {
        fs::create_directories(folder);
    }
    ~MidiFiles() override { fs::remove_all(folder); }
    int Open(const char* name) { return open((folder / name).c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600); }
    static void AddNote(MidiFile& file, std::int64_t ms, unsigned char note)
    {
        const unsigned char on[] = {0x90, note, 0x7F};
        file.Add(ms, on, sizeof on);
    }
    fs::path folder;
};

TEST_F(MidiFiles, AfterEachFlushTheFileHoldsExactlyWhatWasAdded)
{
    MidiFile file(Open("take.mid"));
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(ReadTake(folder / "take.mid"), std::vector<std::string>{});
    AddNote(file, 3, 60);
    const unsigned char program[] = {0xC0, 0x05};
    file.Add(163, program, sizeof program);
    // A line of text, as a meta event: read past, not taken for a message.
    const unsigned char text[] = {0xFF, 0x01, 0x05, 'p', 'l', 'a', 'c', 'e'};
    file.Add(163, text, sizeof text);
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(ReadTake(folder / "take.mid"), (std::vector<std::string>{"3 90 3C 7F", "163 C0 05"}));
    AddNote(file, 20163, 62);  // a delta that needs three bytes
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(ReadTake(folder / "take.mid"), (std::vector<std::string>{"3 90 3C 7F", "163 C0 05", "20163 90 3E 7F"}));
}

std::string ReadAll(int fd)
{
    std::string bytes(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    return bytes;
}

// Whatever ends the program between two writes (SIGKILL, say) leaves a whole file: it holds the
// lines of every flush before, and at most those of the flush under way. Only before the first
// flush may it be empty.
TEST_F(MidiFiles, EveryWriteLeavesAWholeFileOfWhatWasFlushed)
{
    std::vector<std::string> added;
    size_t flushed = 0;
    int changes = 0;
    g_afterEachChange = [&](int fd) {
        ++changes;
        const std::string bytes = ReadAll(fd);
        if (bytes.empty() && flushed == 0) {
            return;
        }
        const MidiFileTexts read = ReadMidiFileTexts(bytes);
        ASSERT_EQ(read.fault, MidiFileTexts::Fault::None) << "after change " << changes;
        ASSERT_GE(read.texts.size(), flushed) << "after change " << changes;
        ASSERT_LE(read.texts.size(), added.size()) << "after change " << changes;
        EXPECT_TRUE(std::equal(read.texts.begin(), read.texts.end(), added.begin())) << "after change " << changes;
    };
    {
        MidiFile file(Open("take.mid"));
        for (int flush = 0; flush < 3; ++flush) {
            for (int line = 0; line < 2; ++line) {
                const std::int64_t ms = 1000 * flush + 10 * line;
                AddNote(file, ms, static_cast<unsigned char>(60 + line));
                added.push_back("line " + std::to_string(flush) + "." + std::to_string(line));
                std::vector<unsigned char> text{0xFF, 0x01, static_cast<unsigned char>(added.back().size())};
                text.insert(text.end(), added.back().begin(), added.back().end());
                file.Add(ms, text.data(), text.size());
            }
            ASSERT_TRUE(file.Flush());
            flushed = added.size();
        }
    }
    g_afterEachChange = nullptr;
    EXPECT_GT(changes, 3);
    EXPECT_EQ(ReadTake(folder / "take.mid"), (std::vector<std::string>{"0 90 3C 7F", "10 90 3D 7F", "1000 90 3C 7F",
                                                                       "1010 90 3D 7F", "2000 90 3C 7F", "2010 90 3D 7F"}));
}

// A full disk, as the file-size limit makes it: the flush that does not fit is undone, and what
// it did not write goes on in another file after everything before it.
TEST_F(MidiFiles, AFailedFlushIsUndoneAndWhatWaitsGoesOnElsewhere)
{
    MidiFile file(Open("take.mid"));
    AddNote(file, 1, 60);
    ASSERT_TRUE(file.Flush());
    const auto flushed = fs::file_size(folder / "take.mid");
    signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = flushed + 6;  // the next note-on fits, its end of track does not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    AddNote(file, 2, 61);
    AddNote(file, 3, 62);
    const bool written = file.Flush();
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(file.Failure(), "File too large");
    EXPECT_EQ(ReadTake(folder / "take.mid"), std::vector<std::string>{"1 90 3C 7F"});

    AddNote(file, 4, 63);
    ASSERT_TRUE(file.MoveTo(Open("kept.mid")));
    EXPECT_EQ(file.Failure(), "");
    AddNote(file, 5, 64);
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(ReadTake(folder / "kept.mid"),
              (std::vector<std::string>{"1 90 3C 7F", "2 90 3D 7F", "3 90 3E 7F", "4 90 3F 7F", "5 90 40 7F"}));
    EXPECT_EQ(ReadTake(folder / "take.mid"), std::vector<std::string>{"1 90 3C 7F"});
}

}  // namespace
