#include "midi/Interruption.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <ctime>
#include <thread>

#include "midi/MidiOut.h"

namespace {

// A program blocked in a long handler (the automatic performance) cannot quit at once: it is
// ended this long after the output has been closed, or at once by a second signal.
constexpr time_t kGraceSeconds = 3;
constexpr int kSignalExitBase = 128;

sigset_t InterruptSignals()
{
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    return interrupts;
}

void WatchSignals(sigset_t interrupts)
{
    int received = 0;
    if (sigwait(&interrupts, &received) != 0) {
        return;
    }
    MidiOutShutdown();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        const timespec grace{kGraceSeconds, 0};
        sigtimedwait(&interrupts, nullptr, &grace);
    }
    _exit(kSignalExitBase + received);
}

}  // namespace

void EndCleanlyOnInterrupt()
{
    const sigset_t interrupts = InterruptSignals();
    pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);
    std::thread(WatchSignals, interrupts).detach();
}
