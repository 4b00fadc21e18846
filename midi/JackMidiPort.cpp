#include "midi/JackMidiPort.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "midi/JackClientOpener.h"
#include "midi/MessageQueue.h"
#include "midi/ShortMessage.h"

const char* const kJackMidiPortName = "midi_out";

namespace {

// How long a server may take to answer each time the port tries to come back: a moment.
constexpr std::chrono::milliseconds kReturnPatience{200};
constexpr std::chrono::milliseconds kRetryInterval{1000};
// A minute of the fastest playing, queued while the server runs no period.
constexpr size_t kQueued = 8192;
// How long the reset at the end may take to leave before the client closes: a few periods.
constexpr std::chrono::milliseconds kLastWritePatience{200};
constexpr std::chrono::milliseconds kLastWritePoll{2};

class JackMidiPort final : public OwnMidiPort {
public:
    explicit JackMidiPort(std::ostream& said);
    ~JackMidiPort() override;
    JackMidiPort(const JackMidiPort&) = delete;
    JackMidiPort& operator=(const JackMidiPort&) = delete;

    void Send(DWORD message) override;

private:
    struct Stamped {
        jack_nframes_t frame;  // the server's frame time when it was sent
        DWORD message;
    };

    // The port's full name, or empty when the client does not open or the port is not made.
    std::string Join(std::chrono::milliseconds patience);
    void Leave();
    void Keep();
    void WaitUntilWritten();
    static int OnProcess(jack_nframes_t frames, void* self);
    static void OnShutdown(jack_status_t code, const char* reason, void* self);
    void Process(jack_nframes_t frames);

    std::ostream& m_said;
    ClientOpener m_opener;  // the constructor's, then the keeper's
    MessageQueue<Stamped, kQueued> m_queue;
    std::atomic<jack_client_t*> m_client{nullptr};  // for the sender: null while there is none
    std::atomic<jack_port_t*> m_port{nullptr};
    // The process callback's own: set before the client is activated, changed only once it is closed.
    std::atomic<jack_client_t*> m_processClient{nullptr};
    std::atomic<jack_port_t*> m_processPort{nullptr};
    std::atomic<bool> m_lost{false};

    std::mutex m_sendLock;  // the sender's use of the client, against the keeper's replacing it
    std::mutex m_wakeLock;  // for what follows
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_keeper;
};

JackMidiPort::JackMidiPort(std::ostream& said) : m_said(said)
{
    if (Join(kJackStartPatience).empty()) {
        m_said << "tovarin: --midi-port jack: no JACK server answers; the port opens when one does\n";
    }
    m_keeper = std::thread(&JackMidiPort::Keep, this);
}

JackMidiPort::~JackMidiPort()
{
    WaitUntilWritten();
    {
        const std::lock_guard<std::mutex> lock(m_wakeLock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_keeper.join();
    Leave();
}

std::string JackMidiPort::Join(std::chrono::milliseconds patience)
{
    jack_client_t* client = m_opener.Wait(patience);
    if (client == nullptr) {
        return {};
    }
    jack_port_t* port = jack_port_register(client, kJackMidiPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (port == nullptr) {
        jack_client_close(client);
        return {};
    }
    // No period runs and nothing is sent until the client is set: what an earlier client left
    // queued is stale.
    while (m_queue.Front() != nullptr) {
        m_queue.Pop();
    }
    m_lost = false;
    m_processClient = client;
    m_processPort = port;
    m_port = port;
    m_client = client;
    jack_set_process_callback(client, OnProcess, this);
    jack_on_info_shutdown(client, OnShutdown, this);
    if (jack_activate(client) != 0) {
        Leave();
        return {};
    }
    const std::string name = jack_port_name(port);
    if (name.rfind(std::string(kOwnPortName) + ":", 0) != 0) {
        m_said << "tovarin: another JACK client is named " << kOwnPortName << ": the MIDI port is " << name << "\n";
    }
    return name;
}

// The sender lets go of the client first.
void JackMidiPort::Leave()
{
    {
        const std::lock_guard<std::mutex> lock(m_sendLock);
        m_client = nullptr;
        m_port = nullptr;
    }
    if (jack_client_t* client = m_processClient.exchange(nullptr)) {
        jack_client_close(client);
    }
    m_processPort = nullptr;
}

// On a thread of its own: a client whose server went away is closed, and a new one is tried
// every so often until a server answers.
void JackMidiPort::Keep()
{
    std::unique_lock<std::mutex> lock(m_wakeLock);
    while (!m_stopping) {
        if (m_lost) {
            lock.unlock();
            Leave();
            m_lost = false;
            m_said << "tovarin: the JACK server went away; the MIDI port comes back with it\n";
            lock.lock();
        }
        if (m_client == nullptr) {
            lock.unlock();
            const std::string name = Join(kReturnPatience);
            if (!name.empty()) {
                m_said << "tovarin: a JACK server answers: the MIDI port is " << name << "\n";
            }
            lock.lock();
            if (name.empty()) {
                m_wake.wait_for(lock, kRetryInterval, [this] { return m_stopping; });
            }
            continue;
        }
        m_wake.wait(lock, [this] { return m_stopping || m_lost; });
    }
}

// The last messages, the reset among them, go out before the client closes.
void JackMidiPort::WaitUntilWritten()
{
    const auto deadline = std::chrono::steady_clock::now() + kLastWritePatience;
    while (m_client != nullptr && !m_lost && m_queue.Front() != nullptr &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kLastWritePoll);
    }
}

void JackMidiPort::Send(DWORD message)
{
    const std::lock_guard<std::mutex> lock(m_sendLock);
    jack_client_t* client = m_client;
    // With nobody connected nobody hears it; one that connects later starts from what it hears.
    if (client == nullptr || m_lost || jack_port_connected(m_port) == 0) {
        return;
    }
    // Full only while the server runs no period: the message would come too late to matter.
    m_queue.Push({jack_frame_time(client), message});
}

int JackMidiPort::OnProcess(jack_nframes_t frames, void* self)
{
    static_cast<JackMidiPort*>(self)->Process(frames);
    return 0;
}

void JackMidiPort::OnShutdown(jack_status_t, const char*, void* self)
{
    auto* port = static_cast<JackMidiPort*>(self);
    {
        const std::lock_guard<std::mutex> lock(port->m_wakeLock);
        port->m_lost = true;
    }
    port->m_wake.notify_all();
}

// On the server's real-time thread: no lock, no allocation. Every message sent since the last
// period goes out in this one, at the place within it that it had in the period it was sent in.
// The server's frame time is an estimate between periods: a stamp before the last period's
// start goes first, one after this period's start last. What does not fit waits for the next.
void JackMidiPort::Process(jack_nframes_t frames)
{
    void* buffer = jack_port_get_buffer(m_processPort.load(std::memory_order_relaxed), frames);
    jack_midi_clear_buffer(buffer);
    const jack_nframes_t start = jack_last_frame_time(m_processClient.load(std::memory_order_relaxed));
    const auto period = static_cast<std::int32_t>(frames);
    jack_nframes_t last = 0;  // the port's events go in time order
    while (const Stamped* next = m_queue.Front()) {
        // Frame times wrap around: their difference tells.
        const auto place = static_cast<std::int32_t>(next->frame - start) + period;
        const jack_nframes_t offset = std::max(static_cast<jack_nframes_t>(std::clamp(place, 0, period - 1)), last);
        const BYTE bytes[] = {StatusByte(next->message), Data1Byte(next->message), Data2Byte(next->message)};
        if (jack_midi_event_write(buffer, offset, bytes, static_cast<size_t>(ShortMessageLength(bytes[0]))) != 0) {
            break;
        }
        last = offset;
        m_queue.Pop();
    }
}

}  // namespace

std::unique_ptr<OwnMidiPort> OpenJackMidiPort(std::ostream& said) { return std::make_unique<JackMidiPort>(said); }
