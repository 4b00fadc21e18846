// The program's entry: its own options first, then the framework with the resource table.
#include "app/TovarinApp.h"
#include "midi/CommandLine.h"
#include "midi/LibraryLog.h"
#include "platform/Resources.h"
#include "res/TovarinResources.h"

// The one application object.
CTovarinApp theApp;

int main(int argc, char** argv)
{
    RouteLibraryLogs();
    const CommandLineOutcome outcome = ApplyCommandLine(argc, argv);
    if (outcome.exitNow) {
        return outcome.exitCode;
    }
    AfxSetResources(&TovarinResources());
    return AfxWinMain(argc, argv);
}
