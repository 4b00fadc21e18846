#include "app/Ending.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/EndHoldOff.h"
#include "files/OutputFile.h"

namespace {

namespace fs = std::filesystem;

// Longer than an unheld end takes to reach its status.
constexpr auto kEndGiven = std::chrono::milliseconds(200);

struct Folder {
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    const fs::path path = fs::temp_directory_path() / ("tovarin-ending-" + std::to_string(getpid()));
};

[[noreturn]] void WaitForTheEnd()
{
    for (;;) {
        pause();
    }
}

// Ended before its output opened (a signal, or the lost display, which ends it the same way), the
// program leaves no lock file beside the file it was to write.
TEST(Ending, AnEndBeforeTheOutputOpensLeavesNoLockFileBehind)
{
    const Folder folder;
    for (const int number : {SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                PrepareTheEnd();
                if (!HoldOutputFile((folder.path / "take.mid").string()).empty()) {
                    _exit(1);
                }
                raise(number);
                WaitForTheEnd();
            },
            testing::ExitedWithCode(128 + number), "");
        EXPECT_TRUE(fs::is_empty(folder.path)) << fs::directory_iterator(folder.path)->path();
    }
}

// Work on another thread than the one the signal reaches (a probe file made and removed) is not
// cut short by the end, whichever thread it runs on.
TEST(Ending, TheEndWaitsForWorkThatHoldsItOff)
{
    const Folder folder;
    const fs::path finished = folder.path / "finished";
    EXPECT_EXIT(
        {
            PrepareTheEnd();
            std::thread([&finished] {
                const std::lock_guard<std::mutex> holdOff(g_endHoldOff);
                kill(getpid(), SIGTERM);
                std::this_thread::sleep_for(kEndGiven);
                std::ofstream(finished).put('1');
            }).join();
            WaitForTheEnd();
        },
        testing::ExitedWithCode(128 + SIGTERM), "");
    EXPECT_TRUE(fs::exists(finished));
}

}  // namespace
