#pragma once
// The writes and truncations of this test program pass through these while they are set: a test
// may stand in for the system's write, or look at a file after each change to it.
#include <sys/types.h>

#include <functional>

// Called in place of the system's pwrite.
extern std::function<ssize_t(int fd, const void* bytes, size_t size, off_t offset)> g_writeInstead;
// Called after each write or truncation: what a signal that ends the program there leaves.
extern std::function<void(int fd)> g_afterEachChange;
