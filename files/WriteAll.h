#pragma once
// Writes all the bytes at the offset, going on after partial writes and interruptions; false
// with errno set when a write fails.
#include <sys/types.h>

#include <cstddef>

bool WriteAll(int fd, const unsigned char* bytes, size_t size, off_t offset);

// Makes what was written last and closes the file: 0, or the first error. A network file system
// may refuse the data only here.
int SyncAndClose(int fd);
