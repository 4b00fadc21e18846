#include "files/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <random>

#include "base/EndHoldOff.h"
#include "files/FileLock.h"
#include "files/WriteAll.h"

namespace {

// Short, so that a target name near the length limit still leaves room for it.
const char* const kTemporaryPrefix = ".tovarin-";
const char* const kUniquePrefix = "tovarin-";
constexpr int kRandomLetters = 6;
constexpr int kCreateAttempts = 100;
constexpr int kHoldAttempts = 10;
constexpr mode_t kNewFileMode = 0666;  // as the user's umask leaves it
constexpr mode_t kPrivateFileMode = S_IRUSR | S_IWUSR;
const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::atomic<bool> g_outputFileFailed{false};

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

// A new file of a name no other has in the folder, for reading and writing; -1 on failure, with
// errno set.
int CreateUniqueFile(int folder, const std::string& prefix, const std::string& suffix, mode_t mode,
                     std::string& created)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        created = prefix + RandomLetters() + suffix;
        const int fd = openat(folder, created.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

struct HeldFile {
    FileLock lock;
    UniqueFd file;
    UniqueFd folder;  // and the name in it, for a file the hold made
    std::string name;
    bool made = false;
    bool opened = false;

    void LetGo()
    {
        // Made empty by the hold and never written: it goes, unless another file took its name.
        struct stat named {
        }, held{};
        if (made && !opened && fstatat(folder.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            fstat(file.Get(), &held) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            unlinkat(folder.Get(), name.c_str(), 0);
        }
        lock.Release();
    }
};

// Files never written (the run ended before its output opened) are let go of at exit.
struct HeldFiles {
    ~HeldFiles() { LetGoOfAll(); }
    void LetGoOfAll()
    {
        const std::lock_guard<std::mutex> guard(mutex);
        for (auto& held : files) {
            held.second.LetGo();
        }
        files.clear();
    }
    std::mutex mutex;
    std::map<std::string, HeldFile> files;  // by the path as given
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
int TryName(int folder, const std::string& name)
{
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd < 0) {
        return errno == EEXIST ? 0 : errno;  // made by another meanwhile: the name fits
    }
    close(fd);
    unlinkat(folder, name.c_str(), 0);
    return 0;
}

}  // namespace

std::string WhyNotWritable(const std::string& path)
{
    const PlacedName placed = PlaceUnderLinkRule(path);
    if (!placed.folder.Valid()) {
        return placed.why;
    }
    if (placed.exists) {
        if (S_ISDIR(placed.info.st_mode)) {
            return kIsAFolder;
        }
        // A device would be written to, and a pipe would block the writer.
        if (!S_ISREG(placed.info.st_mode)) {
            return kNotARegularFile;
        }
        if (const std::string why = WhyNotWrittenInPlace(placed.folder.Get(), placed.info, path); !why.empty()) {
            return why;
        }
        // Written in place, and read back should a write fail; a file made read-only is not
        // replaced either.
        if (faccessat(placed.folder.Get(), placed.name.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
            return std::strerror(errno);
        }
        return {};
    }
    // A file system may take fewer letters than it says it does (vfat and exFAT): only making a
    // file of the name tells. The program's end waits until the probe is gone.
    const std::lock_guard<std::mutex> holdOff(g_endHoldOff);
    const int error = TryName(placed.folder.Get(), placed.name);
    return error != 0 ? std::strerror(error) : std::string();
}

std::string HoldOutputFile(const std::string& path)
{
    // Until the file is listed, an end would leave it and its lock file behind.
    const std::lock_guard<std::mutex> holdOff(g_endHoldOff);
    HeldFile held;
    PlacedName placed;
    for (int attempt = 0; attempt < kHoldAttempts && !held.file.Valid(); ++attempt) {
        // Made here when it is not there, so that the lock has a file to name; left as it is
        // otherwise, until the output opens.
        held.file.Reset(OpenRegularFile(path, O_RDWR | O_CREAT | O_EXCL, kNewFileMode, placed));
        held.made = held.file.Valid();
        if (!held.file.Valid() && errno == EEXIST) {
            held.file.Reset(OpenRegularFile(path, O_RDWR, 0, placed));
        }
        if (!held.file.Valid() && errno != ENOENT && errno != EEXIST) {
            return placed.why;
        }
    }
    if (!held.file.Valid()) {
        return placed.why;
    }
    held.folder = std::move(placed.folder);
    held.name = placed.name;
    if (const std::string why = held.lock.Take(held.file.Get()); !why.empty()) {
        held.LetGo();
        return why;
    }
    const std::lock_guard<std::mutex> guard(Held().mutex);
    Held().files[path] = std::move(held);
    return {};
}

int OpenOutputFile(const std::string& path, std::string& why)
{
    {
        const std::lock_guard<std::mutex> guard(Held().mutex);
        const auto held = Held().files.find(path);
        if (held != Held().files.end()) {
            held->second.opened = true;
            const int fd = fcntl(held->second.file.Get(), F_DUPFD_CLOEXEC, 0);
            if (fd < 0) {
                why = std::strerror(errno);
            }
            return fd;
        }
    }
    PlacedName placed;
    const int fd = OpenRegularFile(path, O_RDWR | O_CREAT, kNewFileMode, placed);
    if (fd < 0) {
        why = placed.why;
    }
    return fd;
}

void LetGoOfOutputFile(const std::string& path)
{
    const std::lock_guard<std::mutex> guard(Held().mutex);
    const auto held = Held().files.find(path);
    if (held != Held().files.end()) {
        held->second.LetGo();
        Held().files.erase(held);
    }
}

void LetGoOfEveryOutputFile() { Held().LetGoOfAll(); }

std::string WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const PlacedName placed = PlaceUnderLinkRule(path);
    if (!placed.folder.Valid()) {
        return placed.why;
    }
    if (placed.exists && !S_ISREG(placed.info.st_mode)) {
        return S_ISDIR(placed.info.st_mode) ? kIsAFolder : kNotARegularFile;
    }
    // An end meanwhile would leave the temporary beside the file.
    const std::lock_guard<std::mutex> holdOff(g_endHoldOff);
    std::string temporary;
    const int fd = CreateUniqueFile(placed.folder.Get(), kTemporaryPrefix, "", kNewFileMode, temporary);
    if (fd < 0) {
        return std::strerror(errno);
    }
    // The file replaced keeps its permissions and, where we may, its owner.
    if (placed.exists) {
        fchmod(fd, placed.info.st_mode & 07777);
        if (fchown(fd, placed.info.st_uid, placed.info.st_gid) != 0) {
            // Only its owner or root may give a file away; ours stays the user's.
        }
    }
    int error = WriteAndClose(fd, bytes);
    if (error == 0 && renameat(placed.folder.Get(), temporary.c_str(), placed.folder.Get(), placed.name.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlinkat(placed.folder.Get(), temporary.c_str(), 0);
        return std::strerror(error);
    }
    return {};
}

int CreatePrivateFile(const std::vector<std::string>& folders, const std::string& suffix, std::string& path)
{
    for (const std::string& folder : folders) {
        const UniqueFd opened(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        std::string name;
        const int fd =
            opened.Valid() ? CreateUniqueFile(opened.Get(), kUniquePrefix, suffix, kPrivateFileMode, name) : -1;
        if (fd >= 0) {
            path = folder + (folder.back() == '/' ? "" : "/") + name;
            return fd;
        }
    }
    return -1;
}

void NoteOutputFileFailed() { g_outputFileFailed = true; }

bool AnOutputFileFailed() { return g_outputFileFailed; }
