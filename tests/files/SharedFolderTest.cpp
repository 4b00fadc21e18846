/*
 * Plays out what other users can do to a take in a folder everyone may write to, such as the
 * temporary one. Each case builds a small tree, gives parts of it to other users, and runs the
 * check, the hold and the write as the user concerned. The line that comes back is compared with
 * the one expected, and the trees before and after are compared to show that nothing else was
 * touched. Giving files away takes root's rights, so where acting as other users is not possible
 * the tests are skipped.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "files/FileLock.h"
#include "files/OutputFile.h"
#include "tests/support/OtherUser.h"

namespace {

namespace fs = std::filesystem;

const std::string kTake = "take";

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every name under the folder: a file's contents, a link's target, what else it is.
std::map<std::string, std::string> Everything(const fs::path& folder)
{
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path path = entry.path();
        // The link is asked about first, since the entry's own questions follow it to its target.
        // A pipe ends as "other" and is never opened: reading it would wait for a writer.
        found[path.string()] = fs::is_symlink(path)      ? "-> " + fs::read_symlink(path).string()
                               : entry.is_regular_file() ? Contents(path)
                               : entry.is_directory()    ? "folder"
                                                         : "other";
    }
    return found;
}

// Given to a user as root may; a link itself, not its target.
void Own(const fs::path& path, uid_t user) { EXPECT_EQ(lchown(path.c_str(), user, user), 0) << path; }

// What the program does with a file it is asked to write: the start-up check, the hold, then the
// write into the file opened for it.
std::string Record(const std::string& path)
{
    // The three steps come in the program's order, and each answer names the step that refused, so
    // a case also fixes where a refusal has to happen.
    if (const std::string why = WhyNotWritable(path); !why.empty()) {
        return "refused at the check: " + why;
    }
    if (const std::string why = HoldOutputFile(path); !why.empty()) {
        return "refused at the hold: " + why;
    }
    std::string why;
    const int fd = OpenOutputFile(path, why);
    if (fd < 0) {
        return "not opened: " + why;
    }
    // Emptied first, since a take that was there may be longer than the new one. The 4 is the
    // length of kTake and has to change with it.
    const bool written = ftruncate(fd, 0) == 0 && write(fd, kTake.data(), kTake.size()) == 4;
    close(fd);
    LetGoOfOutputFile(path);
    return written ? "recorded" : "not written";
}

// FNV-1a of the take's name: where earlier versions kept the take's lock, beside it.
std::string LockBeside(const std::string& name)
{
    // The 64-bit start value and, below, the prime of FNV-1a; the product wraps modulo 2^64, as
    // the hash requires. The bytes are taken as unsigned, so that one above 127 is not widened
    // with its sign.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : name) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    // Room to spare: 14 characters of prefix, 16 hexadecimal digits and the closing zero make 31.
    char lock[40];
    std::snprintf(lock, sizeof lock, ".tovarin-lock-%016llx", static_cast<unsigned long long>(hash));
    return lock;
}

// Another user's things in the shared temporary folder, the take asked for in it: each is
// refused with its line, or the take is recorded where it should be; nothing else changes.
TEST(SharedFolder, WhatAnotherUserPlantsNeitherRedirectsNorBlocksTheTake)
{
    if (const std::string why = WhyNotAsOtherUsers(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const fs::path base = fs::temp_directory_path() / ("tovarin-shared-" + std::to_string(getpid()));
    const fs::path shared = base / "shared";
    const fs::path take = shared / kTake;
    // One thing planted and what has to come of it. The plant runs in this process, before the
    // user's part, and is given the home folder made for that round.
    struct Case {
        const char* planted;
        std::function<void(const fs::path& home)> plant;
        std::string expected;    // "recorded", or the refusal
        std::string recordedIn;  // the file in the home folder that holds the take; empty: the one asked for
        bool noHome = false;  // no home for the folder of the locks
    };
    // The link itself is given away, not its target: the refusal turns on who made the link.
    const auto link = [&](const fs::path& target, uid_t owner) {
        fs::create_symlink(target, take);
        Own(take, owner);
    };
    const std::string refusedLink =
        "refused at the check: '" + take.string() + "' is another user's link in a shared folder";
    // Kept open here while the take is recorded, because a flock lasts only as long as its open
    // file does.
    int heldLock = -1;
    // Each case runs for an ordinary user and for root, who is refused just the same although
    // permissions would not stop root.
    for (const uid_t victim : {kVictimUid, uid_t{0}}) {
        const fs::path homeLocks = base / "home" / ".cache" / "tovarin" / "locks";
        // This home is never made, so the folder for the locks can't be either, and the line ends
        // with the system's reason.
        const std::string noLockFolder = "refused at the hold: no folder of the user's alone for its lock: '" +
                                         (base / "nohome").string() +
                                         "/.cache/tovarin/locks' (No such file or directory)";
        // Built anew for each victim, whose id the plants use. The hard link has the victim as its
        // owner, so the owner alone would not give it away. Locks planted beside the take don't
        // matter, as the take's lock is kept in the home folder. Without a folder for locks a new
        // take is refused, but an existing one with mode 0600 is recorded.
        const std::vector<Case> cases = {
            {"a link to a file the victim owns", [&](const fs::path& home) { link(home / "precious", kAttackerUid); },
             refusedLink, ""},
            {"a link to a file only root may write", [&](const fs::path&) { link(base / "root-only", kAttackerUid); },
             refusedLink, ""},
            {"a link the victim made", [&](const fs::path& home) { link(home / "mine", victim); }, "recorded", "mine"},
            {"a file for the take, open to all",
             [&](const fs::path&) {
                 std::ofstream(take) << "theirs";
                 chmod(take.c_str(), 0666);
                 Own(take, kAttackerUid);
             },
             "refused at the check: '" + take.string() + "' is another user's file in a shared folder", ""},
            {"a second name of a file the victim owns",
             [&](const fs::path& home) { fs::create_hard_link(home / "precious", take); },
             "refused at the check: '" + take.string() + "' has another name (a hard link) in a shared folder", ""},
            {"a lock held beside the take",
             [&](const fs::path&) {
                 const fs::path lock = shared / LockBeside(kTake);
                 heldLock = open(lock.c_str(), O_RDONLY | O_CREAT, 0644);
                 Own(lock, kAttackerUid);
                 flock(heldLock, LOCK_EX);
             },
             "recorded", ""},
            {"a pipe for a lock beside the take",
             [&](const fs::path&) {
                 const fs::path lock = shared / LockBeside(kTake);
                 mkfifo(lock.c_str(), 0666);
                 Own(lock, kAttackerUid);
             },
             "recorded", ""},
            {"no folder for the locks, a new take", [](const fs::path&) {}, noLockFolder, "", true},
            {"no folder for the locks, a take only the user may open",
             [&](const fs::path&) {
                 std::ofstream(take) << "old";
                 chmod(take.c_str(), 0600);
                 Own(take, victim);
             },
             "recorded", "", true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.planted) + (victim == 0 ? ", as root" : ", as another user"));
            fs::remove_all(base);
            fs::create_directories(shared);
            // Set by chmod because the umask would take bits from a new folder. Like the system's
            // temporary folder, it lets everyone create files, and the sticky bit keeps users from
            // removing each other's.
            chmod(shared.c_str(), 01777);
            const fs::path home = base / "home";
            fs::create_directory(home);
            chmod(home.c_str(), 0700);
            Own(home, victim);
            std::ofstream(home / "precious") << "precious";
            Own(home / "precious", victim);
            std::ofstream(base / "root-only") << "root's";
            chmod((base / "root-only").c_str(), 0600);
            c.plant(home);
            // Taken after the planting, so that what was planted has to be there unchanged
            // afterwards too.
            auto before = Everything(base);

            const std::string said = AsUser(victim, victim, [&] {
                SetLockFolderHome((base / (c.noHome ? "nohome" : "home")).string());
                return Record(take.string());
            });
            // Closing it gives up the lock; the -1 keeps later rounds from closing the same number
            // again.
            if (heldLock >= 0) {
                close(heldLock);
                heldLock = -1;
            }
            EXPECT_EQ(said, c.expected);
            auto after = Everything(base);
            // The file recorded is the one change allowed, so it is checked and then taken out of
            // both trees. A new take is not in the first tree, and erasing it there does nothing.
            if (c.expected == "recorded") {
                const std::string recorded = (c.recordedIn.empty() ? take : home / c.recordedIn).string();
                EXPECT_EQ(after[recorded], kTake);
                after.erase(recorded);
                before.erase(recorded);
            }
            if (c.expected == "recorded" && !c.noHome) {
                EXPECT_EQ(fs::status(homeLocks).permissions(), fs::perms::owner_all);
                EXPECT_TRUE(fs::is_empty(homeLocks));
                // Climbs from the locks folder to the home and takes out the three folders made on
                // the way: locks, tovarin and .cache.
                for (fs::path made = homeLocks; made != home; made = made.parent_path()) {
                    after.erase(made.string());
                }
            }
            // Files, links and folders have to match by name and content. For a refused new take
            // this also means that no empty file stays behind.
            EXPECT_EQ(after, before);
        }
    }
    fs::remove_all(base);
}

// The save by temporary and rename, which other documents use, goes by the same rule.
TEST(SharedFolder, AnAtomicWriteRefusesAnotherUsersLinkAndFollowsTheUsersOwn)
{
    if (const std::string why = WhyNotAsOtherUsers(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const fs::path shared = fs::temp_directory_path() / ("tovarin-atomic-" + std::to_string(getpid()));
    fs::create_directories(shared);
    chmod(shared.c_str(), 01777);
    const fs::path target = shared / "target";
    const fs::path link = shared / "link";
    const std::vector<unsigned char> bytes{'n', 'e', 'w'};
    // The write runs in the test process itself, as root: a link owned by uid 0 is the user's own,
    // the other one is not.
    for (const uid_t owner : {kAttackerUid, uid_t{0}}) {
        std::ofstream(target) << "old";
        fs::create_symlink(target, link);
        Own(link, owner);
        const std::string why = WriteFileAtomically(link.string(), bytes);
        EXPECT_EQ(why, owner == 0 ? "" : "'" + link.string() + "' is another user's link in a shared folder");
        EXPECT_EQ(Contents(target), owner == 0 ? "new" : "old");
        // True in both rounds: a refused link is left alone, and one that is followed is not
        // replaced by the file.
        EXPECT_TRUE(fs::is_symlink(link));
        fs::remove(link);
    }
    fs::remove_all(shared);
}

// As the user (root's check always passes): a take that is there but may not be written is
// refused at the start and left as it is.
TEST(SharedFolder, AnExistingFileTheUserMayNotWriteIsRefused)
{
    if (const std::string why = WhyNotAsOtherUsers(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const fs::path folder = fs::temp_directory_path() / ("tovarin-read-only-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The folder belongs to the user, who could therefore replace any file in it by a rename. The
    // refusal has to come from the file's own permissions.
    Own(folder, kVictimUid);
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner;
    };
    // Two ways to lack the right to write: the user's own file without the write bit, and root's
    // file, which others may only read.
    for (const Case& c : {Case{"made read-only by the user", 0444, kVictimUid}, Case{"another user's", 0644, 0}}) {
        SCOPED_TRACE(c.what);
        const fs::path take = folder / "take.mid";
        std::ofstream(take) << "old";
        chmod(take.c_str(), c.mode);
        Own(take, c.owner);
        EXPECT_EQ(AsUser(kVictimUid, kVictimGid, [&] { return Record(take.string()); }),
                  "refused at the check: Permission denied");
        EXPECT_EQ(Contents(take), "old");
        fs::remove(take);
    }
    fs::remove_all(folder);
}

}  // namespace
