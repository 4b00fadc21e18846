#pragma once
// Writes all the bytes at the offset, going on after partial writes and interruptions; false
// with errno set when a write fails.
#include <sys/types.h>

#include <cstddef>

bool WriteAll(int fd, const unsigned char* bytes, size_t size, off_t offset);
