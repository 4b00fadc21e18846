#pragma once
// One open of a JACK client at a time, on a thread of its own, which callers wait for only so
// long: a server that takes the connection and does not answer (stopped) holds no caller, and no
// other open starts while that one hangs. A client that opens once nobody waits is closed at once.
// The client joins a running server and starts none.
#include <jack/jack.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class ClientOpener {
public:
    ClientOpener() = default;
    ~ClientOpener();
    ClientOpener(const ClientOpener&) = delete;
    ClientOpener& operator=(const ClientOpener&) = delete;

    // The client, where the open in flight (or a new one) ends within patience with one.
    jack_client_t* Wait(std::chrono::milliseconds patience);

private:
    struct Attempt {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        jack_client_t* client = nullptr;
    };

    static void Open(std::shared_ptr<Attempt> attempt);

    std::shared_ptr<Attempt> m_attempt;
};

// How long a server may take to answer at the start: as long as the sound server's stream waits.
constexpr std::chrono::milliseconds kJackStartPatience{5000};

// Whether a JACK server answers within patience (a client is opened and closed again).
bool JackServerAnswers(std::chrono::milliseconds patience);
