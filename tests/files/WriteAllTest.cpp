#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/WriteAll.h"

namespace {

// A write that takes nothing and says no error (a broken device or file system). After many
// in a row it fails, so that a loop that would wait for it for ever ends.
bool g_writesTakeNothing = false;
constexpr int kGivenUpAfter = 1000;
int g_writesTried = 0;

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset)
{
    if (!g_writesTakeNothing) {
        return syscall(SYS_pwrite64, fd, bytes, size, offset);
    }
    if (++g_writesTried < kGivenUpAfter) {
        return 0;
    }
    errno = ENOSPC;
    return -1;
}

namespace {

TEST(WriteAll, AWriteThatTakesNothingIsAnInputOutputError)
{
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    const unsigned char bytes[] = {1, 2, 3};
    g_writesTakeNothing = true;
    const bool written = WriteAll(fileno(file), bytes, sizeof bytes, 0);
    const int error = errno;
    g_writesTakeNothing = false;
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(g_writesTried, 1);
    fclose(file);
}

}  // namespace
