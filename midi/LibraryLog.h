#pragma once
// The libraries under the MIDI output (FluidSynth, ALSA, JACK) print their own complaints on stderr.
// Routed here, their errors come out as the program's own lines, and a failure that the program
// reports itself in its own words keeps them quiet.
#include <string>

// Installs the routing; once, before the first device is listed or opened.
void RouteLibraryLogs();

// While one exists, the libraries' complaints are dropped: what is tried may fail, and the
// caller says so itself.
class QuietLibraryLogs {
public:
    QuietLibraryLogs();
    ~QuietLibraryLogs();
    QuietLibraryLogs(const QuietLibraryLogs&) = delete;
    QuietLibraryLogs& operator=(const QuietLibraryLogs&) = delete;
};

// The same for the complaints made on the thread that has one: a call that may hang for good
// (a JACK server stopped) leaves the other threads' complaints heard.
class QuietLibraryLogsOnThisThread {
public:
    QuietLibraryLogsOnThisThread();
    ~QuietLibraryLogsOnThisThread();
    QuietLibraryLogsOnThisThread(const QuietLibraryLogsOnThisThread&) = delete;
    QuietLibraryLogsOnThisThread& operator=(const QuietLibraryLogsOnThisThread&) = delete;
};

// While one exists, FluidSynth's first error is kept here instead of printed, for the caller to
// give as its reason, and GLib's messages are dropped. One at a time, around a SoundFont's load.
class CapturedLibraryLogs {
public:
    CapturedLibraryLogs();
    ~CapturedLibraryLogs();
    CapturedLibraryLogs(const CapturedLibraryLogs&) = delete;
    CapturedLibraryLogs& operator=(const CapturedLibraryLogs&) = delete;

    std::string FirstError() const;

private:
    std::string m_firstError;
};
