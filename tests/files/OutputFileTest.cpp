/*
 * Checks how output files are checked, written, held and opened, on real files in a folder made
 * for each test. The functions under test mostly answer with a line of text, empty when all went
 * well, so the tests compare that line and then look at what is on the disk. A hold outlasts the
 * call that takes it, so a test that takes one lets go of it before looking at what is left in the
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/FileLock.h"
#include "files/OutputFile.h"

namespace {

namespace fs = std::filesystem;

// The longest file name, in bytes, that the usual Linux file systems take.
constexpr size_t kLongestName = 255;

// GoogleTest makes a new fixture for each test, so each starts with an empty folder; the process
// id keeps test programs running side by side apart.
struct OutputFile : testing::Test {
    OutputFile()
    {
        folder = fs::temp_directory_path() / ("tovarin-output-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    ~OutputFile() override { fs::remove_all(folder); }
    std::string Contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    const std::vector<unsigned char> bytes{'M', 'T', 'h', 'd'};
    fs::path folder;
};

TEST_F(OutputFile, NamesUpToTheLimitAreWrittenAndNothingIsLeftBeside)
{
    // The longer names leave 8, 5 and 0 bytes below the limit, so a temporary file named by adding
    // a longer ending to the file's own name could not be made.
    for (size_t length : {size_t{1}, size_t{247}, size_t{250}, kLongestName}) {
        const fs::path path = folder / std::string(length, 'n');
        EXPECT_EQ(WhyNotWritable(path.string()), "") << length;
        EXPECT_EQ(WriteFileAtomically(path.string(), bytes), "") << length;
        EXPECT_EQ(Contents(path), "MThd") << length;
        fs::remove(path);
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(OutputFile, AnExistingFileKeepsItsPermissions)
{
    const fs::path path = folder / "take.mid";
    for (mode_t mode : {0600, 0640, 0664, 0604}) {
        std::ofstream(path) << "old";
        // Set by chmod, which the umask does not touch. A new file put in the old one's place
        // would have the mode it was created with, so the old mode has to be carried over.
        chmod(path.c_str(), mode);
        ASSERT_EQ(WriteFileAtomically(path.string(), bytes), "");
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(Contents(path), "MThd");
    }
}

TEST_F(OutputFile, ASymbolicLinkIsWrittenThroughToItsTarget)
{
    fs::create_directories(folder / "takes");
    const fs::path target = folder / "takes" / "take.mid";
    std::ofstream(target) << "old";
    const fs::path link = folder / "link.mid";
    const fs::path chain = folder / "chain.mid";
    fs::create_symlink("takes/take.mid", link);  // relative to the link's folder
    fs::create_symlink(link, chain);
    const fs::path dangling = folder / "dangling.mid";
    // Its target does not exist yet: the write has to make it there and leave the link as it is.
    fs::create_symlink(folder / "takes" / "new.mid", dangling);

    for (const fs::path& path : {link, chain}) {
        EXPECT_EQ(WhyNotWritable(path.string()), "");
        ASSERT_EQ(WriteFileAtomically(path.string(), bytes), "");
        // A rename onto the path as given would have put a plain file in the link's place.
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(Contents(target), "MThd");
        // Put back so that the next round can't pass on what this one wrote.
        std::ofstream(target) << "old";
    }
    ASSERT_EQ(WriteFileAtomically(dangling.string(), bytes), "");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Contents(folder / "takes" / "new.mid"), "MThd");
}

// Through whichever path: a link, another spelling of the folder, another name of the file.
TEST_F(OutputFile, AFileHeldIsRefusedToEveryOtherHolderUntilLetGoOf)
{
    const fs::path take = folder / "take.mid";
    const fs::path link = folder / "link.mid";
    const fs::path hardLink = folder / "hard.mid";
    fs::create_symlink("take.mid", link);
    ASSERT_EQ(HoldOutputFile(take.string()), "");
    // Made after the hold, since it is the hold that creates the take.
    fs::create_hard_link(take, hardLink);
    for (const fs::path& other : {take, link, folder / "." / "take.mid", hardLink}) {
        // The holder is this same process, so a hold is refused even to the program that already
        // has it.
        EXPECT_EQ(HoldOutputFile(other.string()), "another Tovarin is recording into it") << other;
    }
    fs::remove(hardLink);
    const fs::path otherTake = folder / "other.mid";
    // A hold covers one file, not the folder: a second take can be held beside the first.
    EXPECT_EQ(HoldOutputFile(otherTake.string()), "");
    LetGoOfOutputFile(otherTake.string());
    LetGoOfOutputFile(take.string());  // made by the hold and never written: it goes
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // the link alone

    // The link now leads to nothing. That it can be held shows that the first hold is really gone.
    EXPECT_EQ(HoldOutputFile(link.string()), "");
    LetGoOfOutputFile(link.string());
}

// Every program of the user's looks for the lock in the same folder, whatever its environment
// says, so that two of them never write one file.
TEST_F(OutputFile, TheLockIsFoundWhateverTheEnvironmentSays)
{
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    // Open to its owner alone, so that its permissions give no reason to pass it over as a place
    // for the lock.
    fs::permissions(elsewhere, fs::perms::owner_all);
    fs::create_directories(folder / "home");
    SetLockFolderHome((folder / "home").string());
    const fs::path take = folder / "take.mid";
    ASSERT_EQ(HoldOutputFile(take.string()), "");
    for (const char* variable : {"XDG_RUNTIME_DIR", "HOME"}) {
        const char* was = std::getenv(variable);
        // Copied, since setenv may invalidate what getenv returned.
        const std::string saved = was != nullptr ? was : "";
        setenv(variable, elsewhere.c_str(), 1);
        EXPECT_EQ(HoldOutputFile(take.string()), "another Tovarin is recording into it") << variable;
        // A variable that was not set is removed again, which is not the same as setting it empty.
        if (was != nullptr) {
            setenv(variable, saved.c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
    LetGoOfOutputFile(take.string());
    SetLockFolderHome({});
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // Also shows that the lock was made under the home given above: is_empty throws if the folder
    // is not there.
    EXPECT_TRUE(fs::is_empty(folder / "home" / ".cache" / "tovarin" / "locks"));
}

// Whatever takes the file's name after the start-up check, a link say, the file written is the
// one held.
TEST_F(OutputFile, TheFileWrittenIsTheOneHeld)
{
    const fs::path take = folder / "take.mid";
    const fs::path other = folder / "other";
    std::ofstream(other) << "other";
    ASSERT_EQ(HoldOutputFile(take.string()), "");
    // From here the take's name leads to the other file, and opening it anew by name would write
    // there.
    fs::remove(take);
    fs::create_symlink(other, take);
    std::string why;
    const int fd = OpenOutputFile(take.string(), why);
    ASSERT_GE(fd, 0) << why;
    EXPECT_EQ(write(fd, "MThd", 4), 4);
    close(fd);
    LetGoOfOutputFile(take.string());
    EXPECT_EQ(Contents(other), "other");
}

// A fallback file may go to the shared temporary folder: only the user may read it.
TEST_F(OutputFile, APrivateFileGoesIntoTheFirstFolderThatTakesIt)
{
    // With nothing masked, the permissions checked below can come only from the function itself.
    umask(0);
    std::string kept;
    // The folder that is missing is passed over, not taken as a failure.
    const int fd = CreatePrivateFile({(folder / "missing").string(), folder.string()}, ".mid", kept);
    umask(022);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(fs::path(kept).parent_path(), folder);
    EXPECT_EQ(fs::path(kept).extension(), ".mid");
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    std::string other;
    close(CreatePrivateFile({folder.string()}, ".mid", other));
    EXPECT_NE(other, kept);
    // With no folder left to try, the answer is -1.
    EXPECT_EQ(CreatePrivateFile({(folder / "missing").string()}, ".mid", other), -1);
}

}  // namespace
