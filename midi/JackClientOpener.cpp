/*
 * Opens a JACK client on a detached thread and hands it to a caller that waits with a deadline.
 * Thread and opener share the Attempt, so it outlives an opener destroyed first. A client that
 * Wait returns is the caller's to close.
 */
#include "midi/JackClientOpener.h"

#include <thread>

#include "midi/LibraryLog.h"
#include "midi/OwnMidiPort.h"

ClientOpener::~ClientOpener()
{
    if (m_attempt != nullptr) {
        const std::lock_guard<std::mutex> lock(m_attempt->lock);
        m_attempt->abandoned = true;
    }
}

jack_client_t* ClientOpener::Wait(std::chrono::milliseconds patience)
{
    if (m_attempt == nullptr) {
        m_attempt = std::make_shared<Attempt>();
        std::thread(Open, m_attempt).detach();
    }
    std::unique_lock<std::mutex> lock(m_attempt->lock);
    if (!m_attempt->done.wait_for(lock, patience, [this] { return m_attempt->finished; })) {
        return nullptr;
    }
    jack_client_t* client = m_attempt->client;
    // Unlocked before the reset, which may drop the last reference and destroy the mutex.
    lock.unlock();
    m_attempt.reset();
    return client;
}

void ClientOpener::Open(std::shared_ptr<Attempt> attempt)
{
    jack_client_t* client = nullptr;
    {
        // The library complains in its own words when no server runs: the caller says it in its own.
        const QuietLibraryLogsOnThisThread quiet;
        client = jack_client_open(kOwnPortName, JackNoStartServer, nullptr);
    }
    // Locked only after the open: held across it, the lock would keep Wait past its patience.
    const std::lock_guard<std::mutex> lock(attempt->lock);
    if (attempt->abandoned && client != nullptr) {
        jack_client_close(client);
        client = nullptr;
    }
    attempt->client = client;
    attempt->finished = true;
    attempt->done.notify_all();
}

bool JackServerAnswers(std::chrono::milliseconds patience)
{
    ClientOpener opener;
    jack_client_t* client = opener.Wait(patience);
    // After a timeout the opener's destructor marks the attempt abandoned, so Open closes a late
    // client.
    if (client == nullptr) {
        return false;
    }
    jack_client_close(client);
    return true;
}
