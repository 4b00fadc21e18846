/*
 * Keeps two processes from writing one file with a non-blocking exclusive flock on a lock file
 * named from the target's device and inode numbers. Take finds the lock folder under the home,
 * opens or creates the lock file there and locks it; where no such folder can be had, it tries to
 * lock the target itself. Which of the two was done shows only in m_folder, valid with a lock file
 * and not otherwise, and Release goes by that to unlink or to unlock.
 */
#include "files/FileLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

const char* const kHeldByAnother = "another Tovarin is recording into it";

namespace {

constexpr int kLockAttempts = 10;
const char* const kHomeLockFolders[] = {".cache", "tovarin", "locks"};
constexpr size_t kPasswdBufferBytes = 16384;
constexpr int kFolderInHomeFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;  // the user's own links followed
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;

std::string& LockHome()
{
    static std::string home;
    return home;
}

// A folder that only the user may enter, read or write.
bool IsTheUsersAlone(int folder)
{
    struct stat info {};
    return fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & kOthersBits) == 0;
}

// The home the user database gives: HOME may name anyone's folder.
std::string Home()
{
    if (!LockHome().empty()) {
        return LockHome();
    }
    std::vector<char> buffer(kPasswdBufferBytes);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE says that the entry does not fit: the buffer grows from 16384 to 32768 bytes and so
    // on. Other errors, and a user with no entry, leave found null and so give an empty home.
    while (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/' ? found->pw_dir : "";
}

std::string HomeFolderPath(const std::string& home)
{
    std::string path = home;
    for (const char* name : kHomeLockFolders) {
        path += std::string("/") + name;
    }
    return path;
}

// The folder of the locks in the home, made for the user alone where it is not there.
UniqueFd HomeFolder(const std::string& home, std::string& why)
{
    if (home.empty()) {
        why = "no home folder";
        return {};
    }
    UniqueFd folder(open(home.c_str(), kFolderInHomeFlags));
    for (const char* name : kHomeLockFolders) {
        // A folder that could not be opened in the round before is caught here, ahead of mkdirat;
        // the last one is caught after the loop. EEXIST is the usual case, a folder made earlier.
        if (!folder.Valid() || (mkdirat(folder.Get(), name, S_IRWXU) != 0 && errno != EEXIST)) {
            why = std::strerror(errno);
            return {};
        }
        folder.Reset(openat(folder.Get(), name, kFolderInHomeFlags));
    }
    // Checked on the descriptor that is kept, so the folder judged is the very one the lock files
    // are then opened in.
    if (!folder.Valid()) {
        why = std::strerror(errno);
    } else if (!IsTheUsersAlone(folder.Get())) {
        why = "not a folder of this user's alone";
        folder.Reset();
    }
    return folder;
}

}  // namespace

void SetLockFolderHome(const std::string& home) { LockHome() = home; }

std::string FileLock::Take(int file)
{
    struct stat info {};
    if (fstat(file, &info) != 0) {
        return std::strerror(errno);
    }
    const std::string home = Home();
    std::string why;
    m_folder = HomeFolder(home, why);
    if (!m_folder.Valid()) {
        return TakeOnTheFile(file, info,
                             "no folder of the user's alone for its lock: '" + HomeFolderPath(home) + "' (" + why + ")");
    }
    char name[64];
    // Device 0x801 and inode 0x1a2b give "tovarin-801-1a2b.lock". With two numbers of 16 digits
    // the name has 46 characters, which fits.
    std::snprintf(name, sizeof name, "tovarin-%llx-%llx.lock", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    m_name = name;
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        // The lock lives as long as a descriptor of this open does, so O_CLOEXEC keeps a program
        // started by exec from holding it on.
        UniqueFd fd(
            openat(m_folder.Get(), name, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (!fd.Valid()) {
            return std::strerror(errno);
        }
        if (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
            return errno == EWOULDBLOCK ? kHeldByAnother : std::strerror(errno);
        }
        struct stat locked {
        }, named{};
        // Between the open and the flock the holder may have released, which unlinks the file, and
        // a third process may have made a new one under the name. The lock would then be on a file
        // nobody else can find, and two processes would each think they hold it. So the locked
        // file must still be the named one; if not, the next round opens the name anew.
        if (fstat(fd.Get(), &locked) == 0 && fstatat(m_folder.Get(), name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            m_fd = std::move(fd);
            return {};
        }
    }
    return kHeldByAnother;
}

// Without a folder for the lock: a file that nobody else may open, nobody else can lock either.
std::string FileLock::TakeOnTheFile(int file, const struct stat& info, const std::string& noFolder)
{
    if (info.st_uid != geteuid() || (info.st_mode & kOthersBits) != 0) {
        return noFolder;
    }
    // The duplicate shares its open file, and so its lock, with the caller's descriptor: closing
    // m_fd alone would not give the lock up, hence the LOCK_UN in Release.
    m_fd.Reset(fcntl(file, F_DUPFD_CLOEXEC, 0));
    if (!m_fd.Valid() || flock(m_fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        // Kept before Reset, which may change errno.
        const int error = errno;
        m_fd.Reset();
        return error == EWOULDBLOCK ? kHeldByAnother : std::strerror(error);
    }
    return {};
}

void FileLock::Release()
{
    // After a Take that found the lock held, m_folder is valid and m_fd is not: nothing is
    // unlinked then, as the name belongs to the holder.
    if (m_fd.Valid() && m_folder.Valid()) {
        unlinkat(m_folder.Get(), m_name.c_str(), 0);
    } else if (m_fd.Valid()) {
        flock(m_fd.Get(), LOCK_UN);  // the file's own: its other descriptors may stay open a while
    }
    m_fd.Reset();
    m_folder.Reset();
}
