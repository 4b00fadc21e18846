// Every way the program ends, and what happens on each, in order.
//
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, at any time from the start of main: the handler only writes
//   the signal's number to a pipe; a thread of its own reads it and calls EndNow with 128 + the
//   number, even while the user-interface thread is blocked in a long handler or a modal loop.
// The X display lost (platform/backend/X11Display: Xlib's I/O error, or Qt's warning or exit() on
//   a broken connection), noticed by whichever thread: one line on stderr, then EndNow with status 1.
// EndNow, once, for whichever cause comes first (a later one waits for good):
//   1. work that would leave something behind (a probe file, a file being held) finishes;
//   2. every note stops, the take and the audio file are completed, the device is closed;
//   3. the files held and never written are let go: their locks released, files made for them
//      removed;
//   4. the process ends with the status; no window is destroyed (the display may be gone) and no
//      static destructor runs.
// SIGPIPE ends nothing: a line to a closed stdout or stderr is dropped.
// The close box or the menu's Exit: the view goes (every note stops, the device is closed, the
//   take and the audio file are completed and their locks released; a take kept elsewhere is said
//   in a box), the event loop ends, the documents go, the recent files are written; then EndOfRun.
// The windowless performance: its piece played, the documents go, the view's close as above; then
//   EndOfRun, as for a start refused or done (--help).
// EndOfRun: status 1 where a file could not be written whole where it was asked for, else the
//   run's own.
// exit(), main's return or a library's: first the X display's watch (a broken connection ends as
//   the lost display above); then the statics go in the reverse order of their making: the device
//   list (a device still open stops its notes and closes, a take is flushed), the held files (let
//   go), the application object (documents left close).
#include "app/Ending.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "base/EndHoldOff.h"
#include "files/OutputFile.h"
#include "midi/MidiOut.h"
#include "platform/backend/X11Display.h"

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalExitBase = 128;
constexpr int kOutputFileFailedExit = 1;

// Taken by the first cause of the end and never given back.
std::mutex g_ending;

[[noreturn]] void EndNow(int status)
{
    g_ending.lock();
    g_endHoldOff.lock();
    MidiOutShutdown();
    LetGoOfEveryOutputFile();
    _exit(status);
}

int g_signalPipe[2] = {-1, -1};

void OnEndingSignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    const int saved = errno;
    if (write(g_signalPipe[1], &byte, 1) < 0) {
        // Nothing safe to do about it inside a handler.
    }
    errno = saved;
}

void WatchEndingSignals()
{
    unsigned char number = 0;
    while (read(g_signalPipe[0], &number, 1) < 0 && errno == EINTR) {
    }
    EndNow(kSignalExitBase + number);
}

// Caught rather than ignored: programs started from here (the browser) must not inherit an
// ignored SIGPIPE. A write to a closed pipe then fails with EPIPE instead of ending the process.
void OnBrokenPipe(int) {}

void Catch(int number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

}  // namespace

void PrepareTheEnd()
{
    Catch(SIGPIPE, OnBrokenPipe);
    SetDisplayLostAction(EndNow);
    // Close-on-exec, and a handler rather than a blocked mask: programs started from here (the
    // browser) inherit neither.
    if (pipe2(g_signalPipe, O_CLOEXEC) != 0) {
        return;
    }
    // A handler must never block: signals past a full pipe are dropped, the first one counts.
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    std::thread(WatchEndingSignals).detach();
    for (const int number : kEndingSignals) {
        Catch(number, OnEndingSignal);
    }
}

int EndOfRun(int status) { return status == 0 && AnOutputFileFailed() ? kOutputFileFailedExit : status; }
