#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/WriteAll.h"
#include "tests/files/WriteHooks.h"

namespace {

// A write that takes nothing and says no error (a broken device or file system). After many
// in a row it fails, so that a loop that would wait for it for ever ends.
constexpr int kGivenUpAfter = 1000;
int g_writesTried = 0;

ssize_t TakeNothing(int, const void*, size_t, off_t)
{
    if (++g_writesTried < kGivenUpAfter) {
        return 0;
    }
    errno = ENOSPC;
    return -1;
}

TEST(WriteAll, AWriteThatTakesNothingIsAnInputOutputError)
{
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    const unsigned char bytes[] = {1, 2, 3};
    g_writeInstead = TakeNothing;
    const bool written = WriteAll(fileno(file), bytes, sizeof bytes, 0);
    const int error = errno;
    g_writeInstead = nullptr;
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EIO);
    EXPECT_EQ(g_writesTried, 1);
    fclose(file);
}

}  // namespace
