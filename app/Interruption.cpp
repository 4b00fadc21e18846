#include "app/Interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "base/Interrupts.h"
#include "files/OutputFile.h"
#include "midi/MidiOut.h"
#include "platform/X11Display.h"

namespace {

constexpr int kSignalExitBase = 128;

// The handler only writes the signal's number here; a thread of its own does the work with
// ordinary calls (under the output's lock), even while the user-interface thread is blocked in a
// long handler or a modal loop.
int g_signalPipe[2] = {-1, -1};

void OnInterrupt(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    const int saved = errno;
    if (write(g_signalPipe[1], &byte, 1) < 0) {
        // Nothing safe to do about it inside a handler.
    }
    errno = saved;
}

// Taken by the first cause of the end and never given back: a later one waits here.
std::mutex g_ending;

[[noreturn]] void EndNow(int status)
{
    g_ending.lock();
    MidiOutShutdown();
    LetGoOfEveryOutputFile();
    _exit(status);
}

void WatchInterrupts()
{
    unsigned char number = 0;
    while (read(g_signalPipe[0], &number, 1) < 0 && errno == EINTR) {
    }
    EndNow(kSignalExitBase + number);
}

// Caught rather than ignored: programs started from here (the browser) must not inherit an
// ignored SIGPIPE. A write to a closed pipe then fails with EPIPE instead of ending the process.
void OnBrokenPipe(int) {}

}  // namespace

void SurviveClosedOutputs()
{
    struct sigaction action {};
    action.sa_handler = OnBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

void EndCleanlyOnInterrupt()
{
    SetDisplayLostAction(EndNow);
    // Close-on-exec, and a handler rather than a blocked mask: programs started from here (the
    // browser) inherit neither.
    if (pipe2(g_signalPipe, O_CLOEXEC) != 0) {
        return;
    }
    // A handler must never block: signals past a full pipe are dropped, the first one counts.
    fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    std::thread(WatchInterrupts).detach();
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kInterrupts) {
        sigaction(number, &action, nullptr);
    }
}
