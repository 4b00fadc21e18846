#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/MidiFile.h"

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
