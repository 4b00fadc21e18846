// GoogleTest main for the MIDI engine's tests, which go without Qt.
#include <gtest/gtest.h>

#include "midi/LibraryLog.h"

int main(int argc, char** argv)
{
    // As the program does: the libraries' errors in its own lines, and quiet where it says so.
    RouteLibraryLogs();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
