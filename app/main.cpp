// The program's entry: its own options first, then the framework with the resource table.
#include <filesystem>

#include "app/CommandLine.h"
#include "app/Interruption.h"
#include "app/ScaleFactors.h"
#include "app/TovarinApp.h"
#include "files/OutputFile.h"
#include "midi/LibraryLog.h"
#include "platform/Resources.h"
#include "res/TovarinResources.h"

constexpr int kOutputFileFailedExit = 1;

// The one application object.
CTovarinApp theApp;

int main(int argc, char** argv)
{
    SurviveClosedOutputs();
    RouteLibraryLogs();
    const CommandLineOutcome outcome = ApplyCommandLine(argc, argv);
    if (outcome.exitNow) {
        return outcome.exitCode;
    }
    // Qt reads them as it starts.
    DropAbsurdScaleFactors(std::filesystem::path(argc > 0 ? argv[0] : "").filename().c_str());
    theApp.SetCommandLineFile(outcome.document);
    theApp.SetCommandLinePlace(outcome.place, outcome.seed);
    AfxSetResources(&TovarinResources());
    const int exitCode = AfxWinMain(argc, argv);
    // A take kept only in a fallback file, or an audio file cut short, is a failure the caller
    // must see.
    return exitCode == 0 && AnOutputFileFailed() ? kOutputFileFailedExit : exitCode;
}
