#pragma once
// The automatic performance without a window: the program's own frame, document and view, on
// Qt's offscreen platform and a virtual clock, play the piece of the command line's place at once
// into the audio file and the take the command line has set up; then the document closes, which
// completes them.
#include <optional>
#include <string>
#include <vector>

class CWinApp;

struct PerformanceRequest {
    std::string document;            // the command line's FILE, if any
    std::optional<unsigned> seed;    // without one, the place's seed or the time, said on stderr
    std::vector<std::string> files;  // what it writes, named in the progress line's end
    bool showProgress = false;       // a line on stderr that the performance's share done updates
};

// Qt's platform for a run that shows nothing and needs no display; before the Qt application.
void UseWindowlessPlatform();

// Needs the Qt application. False, said on stderr, when the place is refused.
bool PerformWithoutWindow(CWinApp& app, const PerformanceRequest& request);
