// The program's entry: its own options first, then the framework with the resource table, or the
// performance without a window.
#include <unistd.h>

#include <QApplication>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/Ending.h"
#include "app/ScaleFactors.h"
#include "app/TovarinApp.h"
#include "app/WindowlessPerformance.h"
#include "midi/LibraryLog.h"
#include "platform/backend/QtServices.h"
#include "platform/framework/Resources.h"
#include "res/TovarinResources.h"

constexpr int kRefusedExit = 2;

// The one application object.
CTovarinApp theApp;

int main(int argc, char** argv)
{
    // Never freed: windows of static objects still stop their timers at exit.
    AfxSetProgramServices(new QtServices);
    PrepareTheEnd();
    RouteLibraryLogs();
    const CommandLineOutcome outcome = ApplyCommandLine(argc, argv);
    if (outcome.exitNow) {
        return EndOfRun(outcome.exitCode);
    }
    // Qt reads them as it starts.
    DropAbsurdScaleFactors(std::filesystem::path(argc > 0 ? argv[0] : "").filename().c_str());
    theApp.SetCommandLineFile(outcome.document);
    theApp.SetCommandLinePlace(outcome.place, outcome.seed);
    theApp.SetCommandLineTuning(outcome.tuning);
    AfxSetResources(&TovarinResources());
    int exitCode = 0;
    if (outcome.perform) {
        UseWindowlessPlatform();
        QApplication qtApp(argc, argv);
        const PerformanceRequest request{outcome.document, outcome.seed, outcome.files, isatty(STDERR_FILENO) == 1};
        exitCode = AfxStartApp() && PerformWithoutWindow(theApp, request) ? 0 : kRefusedExit;
    } else {
        exitCode = AfxWinMain(argc, argv);
    }
    return EndOfRun(exitCode);
}
