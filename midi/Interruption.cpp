#include "midi/Interruption.h"

#include <signal.h>
#include <unistd.h>

#include <thread>

#include "midi/MidiOut.h"

namespace {

constexpr int kSignalExitBase = 128;

// Waits on its own thread, so the output can be closed with ordinary calls (under the output's
// lock) even while the user-interface thread is blocked in a long handler or a modal loop.
void WatchSignals(sigset_t interrupts)
{
    int received = 0;
    if (sigwait(&interrupts, &received) != 0) {
        return;
    }
    MidiOutShutdown();
    _exit(kSignalExitBase + received);
}

}  // namespace

void EndCleanlyOnInterrupt()
{
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);
    std::thread(WatchSignals, interrupts).detach();
}
