#include "files/OutputFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>

#include "base/Interrupts.h"
#include "files/WriteAll.h"

namespace {

// Short, so that a target name near the length limit still leaves room for it.
const char* const kTemporaryPrefix = ".tovarin-";
const char* const kUniquePrefix = "tovarin-";
constexpr int kRandomLetters = 6;
constexpr int kCreateAttempts = 100;
constexpr int kMaxLinkHops = 40;  // as the kernel allows
// A lock file's name is fixed in length, so that any target name leaves room for it.
const char* const kLockPrefix = ".tovarin-lock-";
constexpr int kLockAttempts = 10;
const char* const kHeldByAnother = "another Tovarin is recording into it";
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::atomic<bool> g_outputFileFailed{false};

}  // namespace

const char* const kNotARegularFile = "is not a regular file";

namespace {

std::string RandomLetters()
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string letters;
    for (int i = 0; i < kRandomLetters; ++i) {
        letters += kLetters[pick(generator)];
    }
    return letters;
}

// A new file of a name no other has, with the permissions of any new file of the user's; -1 on
// failure, with errno set.
int CreateUniqueFile(const std::filesystem::path& folder, const std::string& prefix, const std::string& suffix,
                     std::string& created)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        created = (folder / (prefix + RandomLetters() + suffix)).string();
        const int fd = open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// A new hidden file beside the target; -1 on failure, with errno set.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    return CreateUniqueFile(std::filesystem::path(path).parent_path(), kTemporaryPrefix, "", temporary);
}

// The file a chain of symbolic links ends at (which need not exist yet); the path itself when it
// is no link.
std::string FollowLinks(const std::string& path)
{
    std::filesystem::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(current, error)) {
            break;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) {
            break;
        }
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

// FNV-1a, the same in every build: programs of different versions find the same lock.
std::uint64_t NameHash(const std::string& name)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : name) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

// Beside the file that is written in the end, whichever link the path goes through.
std::string LockPath(const std::string& path)
{
    const std::filesystem::path target = FollowLinks(path);
    char name[32];
    std::snprintf(name, sizeof name, "%s%016llx", kLockPrefix,
                  static_cast<unsigned long long>(NameHash(target.filename().string())));
    return (target.parent_path() / name).string();
}

struct Lock {
    int fd;
    std::string path;
};

// The lock file goes while still locked: whoever opened it meanwhile finds it gone and tries anew.
void Release(const Lock& lock)
{
    unlink(lock.path.c_str());
    close(lock.fd);
}

// Files never written (the run ended before its output opened) are let go of at exit.
struct HeldFiles {
    ~HeldFiles() { LetGoOfAll(); }
    void LetGoOfAll()
    {
        const std::lock_guard<std::mutex> guard(mutex);
        for (const auto& held : locks) {
            Release(held.second);
        }
        locks.clear();
    }
    std::mutex mutex;
    std::map<std::string, Lock> locks;  // by the path as given
};

HeldFiles& Held()
{
    static HeldFiles held;
    return held;
}

// Writes the bytes, makes them last and closes the file: 0, or the error that stopped it.
int WriteAndClose(int fd, const std::vector<unsigned char>& bytes)
{
    if (!WriteAll(fd, bytes.data(), bytes.size(), 0)) {
        const int error = errno;
        close(fd);
        return error;
    }
    return SyncAndClose(fd);
}

// Whether a file of this name can be made: 0, or the reason it cannot. Nothing is left behind.
int TryName(const std::string& name)
{
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno == EEXIST ? 0 : errno;  // made by another meanwhile: the name fits
    }
    close(fd);
    unlink(name.c_str());
    return 0;
}

}  // namespace

std::string WhyNotWritable(const std::string& path)
{
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists) {
        if (S_ISDIR(info.st_mode)) {
            return "is a folder";
        }
        // A device would be replaced by the file, and a pipe would block the writer.
        if (!S_ISREG(info.st_mode)) {
            return kNotARegularFile;
        }
        // The audio file is written in place; and a file made read-only is not replaced either.
        if (access(path.c_str(), W_OK) != 0) {
            return std::strerror(errno);
        }
    } else if (errno != ENOENT && errno != ENAMETOOLONG) {
        return std::strerror(errno);
    }
    // A file system may take fewer letters than it says it does (vfat and exFAT): only making a
    // file of the name itself tells, and of the temporary's name beside it.
    const std::string target = FollowLinks(path);
    // An interruption now would leave a probe behind: it waits until the probes are gone.
    sigset_t interrupts, previous;
    sigemptyset(&interrupts);
    for (const int number : kInterrupts) {
        sigaddset(&interrupts, number);
    }
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous);
    int error = exists ? 0 : TryName(target);
    if (error == 0) {
        std::string probe;
        const int fd = CreateTemporary(target, probe);
        error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            close(fd);
            unlink(probe.c_str());
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error != 0 ? std::strerror(error) : std::string();
}

std::string HoldOutputFile(const std::string& path)
{
    const std::string lockPath = LockPath(path);
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const int fd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            return std::strerror(errno);
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            return error == EWOULDBLOCK ? kHeldByAnother : std::strerror(error);
        }
        struct stat locked {
        }, named{};
        if (fstat(fd, &locked) == 0 && stat(lockPath.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino) {
            const std::lock_guard<std::mutex> guard(Held().mutex);
            Held().locks[path] = {fd, lockPath};
            return {};
        }
        close(fd);
    }
    return kHeldByAnother;
}

void LetGoOfOutputFile(const std::string& path)
{
    const std::lock_guard<std::mutex> guard(Held().mutex);
    const auto held = Held().locks.find(path);
    if (held != Held().locks.end()) {
        Release(held->second);
        Held().locks.erase(held);
    }
}

void LetGoOfEveryOutputFile() { Held().LetGoOfAll(); }

std::string WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::string target = FollowLinks(path);
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        return std::strerror(errno);
    }
    // The file replaced keeps its permissions and, where we may, its owner.
    if (struct stat existing{}; stat(target.c_str(), &existing) == 0) {
        fchmod(fd, existing.st_mode & 07777);
        if (fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            // Only its owner or root may give a file away; ours stays the user's.
        }
    }
    int error = WriteAndClose(fd, bytes);
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}

std::string WriteUniqueFile(const std::vector<std::string>& folders, const std::string& suffix,
                            const std::vector<unsigned char>& bytes)
{
    for (const std::string& folder : folders) {
        std::string path;
        const int fd = CreateUniqueFile(folder, kUniquePrefix, suffix, path);
        if (fd < 0) {
            continue;
        }
        if (WriteAndClose(fd, bytes) == 0) {
            return path;
        }
        unlink(path.c_str());
    }
    return {};
}

void NoteOutputFileFailed() { g_outputFileFailed = true; }

bool AnOutputFileFailed() { return g_outputFileFailed; }
