/*
 * Defines pwrite and ftruncate in the test program itself, ahead of the C library's, and passes
 * them on by direct system calls, since calling the library's names would lead back here.
 */
#include "tests/files/WriteHooks.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

std::function<ssize_t(int, const void*, size_t, off_t)> g_writeInstead;
std::function<void(int)> g_afterEachChange;

namespace {

void AfterChange(int fd)
{
    if (g_afterEachChange) {
        // The hook's own calls may change errno, which the caller still needs.
        const int error = errno;
        g_afterEachChange(fd);
        errno = error;
    }
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset)
{
    if (g_writeInstead) {
        return g_writeInstead(fd, bytes, size, offset);
    }
    const ssize_t written = syscall(SYS_pwrite64, fd, bytes, size, offset);
    AfterChange(fd);
    return written;
}

extern "C" int ftruncate(int fd, off_t size) noexcept
{
    const int done = static_cast<int>(syscall(SYS_ftruncate, fd, size));
    AfterChange(fd);
    return done;
}
