#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "app/Interruption.h"
#include "files/OutputFile.h"

namespace {

namespace fs = std::filesystem;

// Ended before its output opened (a signal, or the lost display, which ends it the same way), the
// program leaves no lock file beside the file it was to write.
TEST(Interruption, AnEndBeforeTheOutputOpensLeavesNoLockFileBehind)
{
    const fs::path folder = fs::temp_directory_path() / ("tovarin-interrupted-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const int number : {SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                if (!HoldOutputFile((folder / "take.mid").string()).empty()) {
                    _exit(1);
                }
                EndCleanlyOnInterrupt();
                raise(number);
                for (;;) {
                    pause();
                }
            },
            testing::ExitedWithCode(128 + number), "");
        EXPECT_TRUE(fs::is_empty(folder)) << fs::directory_iterator(folder)->path();
    }
    fs::remove_all(folder);
}

}  // namespace
