/*
 * Writes at explicit offsets with pwrite, so the descriptor's own file position is neither used
 * nor moved.
 */
#include "files/WriteAll.h"

#include <unistd.h>

#include <cerrno>

bool WriteAll(int fd, const unsigned char* bytes, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = pwrite(fd, bytes, size, offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {  // it would take nothing for ever
            errno = EIO;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

int SyncAndClose(int fd)
{
    // The close runs even after a failed fsync, but its error counts only when fsync succeeded, so
    // the first is returned.
    int error = fsync(fd) == 0 ? 0 : errno;
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}
