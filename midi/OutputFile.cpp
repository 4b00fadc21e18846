/*
 * Tests whether a path can be written, and replaces a file's contents in one step. Both functions
 * create a temporary file beside the target: WhyNotWritable removes it at once, while
 * WriteFileAtomically fills it, flushes it and renames it over the target. Errors come back as
 * text for the caller to show.
 */
#include "midi/OutputFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr int kTemporaryAttempts = 100;

// A new hidden file beside the target, made with the user's usual permissions; -1 on failure,
// with errno set.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    const std::filesystem::path target(path);
    // For a target take.mid and process 42, the first name tried is .take.mid.42.0.
    const std::string stem = "." + target.filename().string() + "." + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = (target.parent_path() / (stem + std::to_string(attempt))).string();
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken moves on to the next number; O_EXCL keeps an existing file
        // from being opened and overwritten.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool WriteAll(int fd, const unsigned char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take fewer bytes than asked: after 300 of 1000, the loop goes on with the
        // other 700.
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

std::string WhyNotWritable(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return "is a folder";
        }
        // The audio file is written in place; and a file made read-only is not replaced either.
        if (access(path.c_str(), W_OK) != 0) {
            return std::strerror(errno);
        }
    }
    // An interruption now would leave the probe behind: it waits until the probe is gone.
    sigset_t interrupts, previous;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &interrupts, &previous);
    std::string probe;
    const int fd = CreateTemporary(path, probe);
    // Kept now, before the calls below can change errno.
    const int error = errno;
    if (fd >= 0) {
        close(fd);
        unlink(probe.c_str());
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return fd < 0 ? std::strerror(error) : std::string();
}

std::string WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        return std::strerror(errno);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the path naming an
    // incomplete file.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // Closing can report a late write error; an earlier error stays the one returned.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}
