// GoogleTest main for tests that need Qt: an offscreen application, the program's services and
// resources.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <string>

#include "midi/LibraryLog.h"
#include "platform/backend/QtServices.h"
#include "platform/framework/Resources.h"
#include "platform/framework/WinApp.h"
#include "res/TovarinResources.h"

// The one application object, as the program has; views reach it through AfxGetApp().
static CWinApp testApp("Tovarin");

// Qt wants a private runtime folder and complains on every start without one.
static void EnsureRuntimeDir()
{
    if (getenv("XDG_RUNTIME_DIR"))
        return;
    const std::string dir = QDir::tempPath().toStdString() + "/tovarin-runtime-" + std::to_string(getuid());
    mkdir(dir.c_str(), S_IRWXU);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureRuntimeDir();
    // As the program does: the libraries' errors in its own lines, and quiet where it says so.
    RouteLibraryLogs();
    QApplication app(argc, argv);
    // As the program's; never freed, as the application object's windows outlive main.
    AfxSetProgramServices(new QtServices);
    AfxSetResources(&TovarinResources());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
