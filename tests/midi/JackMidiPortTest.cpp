// The program's own JACK port on a server of the test's own (a dummy device): every message in
// order, none lost, each one period after it was sent; nothing queued while nobody listens; a
// second client named by the server and said; no server said in one line. Skipped where jackd
// is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "midi/JackMidiPort.h"
#include "midi/LibraryLog.h"
#include "midi/ShortMessage.h"

extern char** environ;

namespace {

constexpr jack_nframes_t kPeriod = 256;
const char* const kJackd = "/usr/bin/jackd";
constexpr std::chrono::seconds kServerWait{30};
constexpr std::chrono::milliseconds kPoll{5};
const std::string kPortFullName = std::string(kOwnPortName) + ":" + kJackMidiPortName;

// A JACK server on a dummy device under a name of the test's own.
class JackServer {
public:
    explicit JackServer(const std::string& name)
    {
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        const std::string period = std::to_string(kPeriod);
        const char* argv[] = {"jackd", "--no-realtime", "-d", "dummy", "-r", "48000", "-p", period.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn(&m_pid, kJackd, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    // As a server stopped in a debugger, or by SIGSTOP: it takes connections and answers none.
    void Pause() { kill(m_pid, SIGSTOP); }
    void Resume() { kill(m_pid, SIGCONT); }
    ~JackServer()
    {
        Resume();
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = 0;
};

// A client of the test's with one MIDI input that keeps what it hears, with its frame time.
class Listener {
public:
    struct Heard {
        jack_nframes_t frame;
        DWORD message;
    };
    static constexpr size_t kCapacity = 200000;

    Listener()
    {
        const auto deadline = std::chrono::steady_clock::now() + kServerWait;
        const QuietLibraryLogs quiet;  // the server is not up at the first tries
        while (m_client == nullptr && std::chrono::steady_clock::now() < deadline) {
            m_client = jack_client_open("listener", JackNoStartServer, nullptr);
            std::this_thread::sleep_for(kPoll);
        }
        if (m_client == nullptr) {
            return;
        }
        m_heard.resize(kCapacity);
        m_in = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(m_client, OnProcess, this);
        jack_activate(m_client);
    }
    ~Listener()
    {
        if (m_client != nullptr) {
            jack_client_close(m_client);
        }
    }
    bool Ready() const { return m_client != nullptr; }
    bool Connect(const std::string& port) { return jack_connect(m_client, port.c_str(), jack_port_name(m_in)) == 0; }
    jack_nframes_t PeriodStart() const { return jack_last_frame_time(m_client); }
    size_t Count() const { return m_count.load(); }
    const Heard& At(size_t i) const { return m_heard[i]; }
    bool PortExists(const std::string& name) const { return jack_port_by_name(m_client, name.c_str()) != nullptr; }
    bool WaitForPort(const std::string& name) const
    {
        const auto deadline = std::chrono::steady_clock::now() + kServerWait;
        while (!PortExists(name) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kPoll);
        }
        return PortExists(name);
    }
    // Until count messages are heard, or a generous while.
    bool WaitFor(size_t count) const
    {
        const auto deadline = std::chrono::steady_clock::now() + kServerWait;
        while (Count() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kPoll);
        }
        return Count() >= count;
    }

private:
    static int OnProcess(jack_nframes_t frames, void* self)
    {
        auto* listener = static_cast<Listener*>(self);
        void* buffer = jack_port_get_buffer(listener->m_in, frames);
        const jack_nframes_t start = jack_last_frame_time(listener->m_client);
        const uint32_t events = jack_midi_get_event_count(buffer);
        for (uint32_t i = 0; i < events; ++i) {
            jack_midi_event_t event;
            const size_t at = listener->m_count.load();
            if (jack_midi_event_get(&event, buffer, i) != 0 || at == kCapacity) {
                continue;
            }
            DWORD message = 0;
            for (size_t b = 0; b < event.size && b < 3; ++b) {
                message |= static_cast<DWORD>(event.buffer[b]) << (8 * b);
            }
            listener->m_heard[at] = {start + event.time, message};
            listener->m_count.store(at + 1);
        }
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_in = nullptr;
    std::vector<Heard> m_heard;
    std::atomic<size_t> m_count{0};
};

class JackMidiPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (access(kJackd, X_OK) != 0) {
            GTEST_SKIP() << "no jackd here";
        }
        m_server = std::make_unique<JackServer>("tovarin-test-" + std::to_string(getpid()));
        m_listener = std::make_unique<Listener>();
        ASSERT_TRUE(m_listener->Ready()) << "the JACK server did not start";
    }

    std::unique_ptr<JackServer> m_server;
    std::unique_ptr<Listener> m_listener;
};

// The message of a running count: every channel, note and velocity in turn.
DWORD Numbered(size_t i)
{
    return PackShortMessage(static_cast<BYTE>(kNoteOn | (i / 16384) % 16), static_cast<BYTE>(i % 128),
                            static_cast<BYTE>((i / 128) % 128));
}

// Sends count messages in bursts, each once the last one is heard; the start of the server's
// period in which each was sent.
std::vector<jack_nframes_t> SendInBursts(OwnMidiPort& port, const Listener& listener, size_t count, size_t burst)
{
    std::vector<jack_nframes_t> sentIn(count);
    for (size_t sent = 0; sent < count;) {
        for (const size_t end = std::min(sent + burst, count); sent < end; ++sent) {
            port.Send(Numbered(sent));
            sentIn[sent] = listener.PeriodStart();
        }
        if (!listener.WaitFor(sent)) {
            break;
        }
    }
    return sentIn;
}

// Ten minutes of the fastest sweep (a step of 20 ms, five messages each), in bursts each more than
// a period's buffer holds.
TEST_F(JackMidiPortTest, NoneIsLostOrReorderedWhenMoreThanAPeriodHolds)
{
    constexpr size_t kMessages = 150000;
    std::ostringstream said;
    const auto port = OpenJackMidiPort(said);
    EXPECT_EQ(said.str(), "");
    ASSERT_TRUE(m_listener->Connect(kPortFullName));
    SendInBursts(*port, *m_listener, kMessages, 8000);
    ASSERT_EQ(m_listener->Count(), kMessages);
    for (size_t i = 0; i < kMessages; ++i) {
        ASSERT_EQ(m_listener->At(i).message, Numbered(i)) << "message " << i;
    }
}

// A few messages a period, as the fastest playing sends them: each is heard in the period after
// the one it was sent in, whatever the server's load does to its clock between periods.
TEST_F(JackMidiPortTest, EachIsHeardInThePeriodAfterTheOneItWasSentIn)
{
    constexpr size_t kMessages = 1000;
    const auto port = OpenJackMidiPort(std::cerr);
    ASSERT_TRUE(m_listener->Connect(kPortFullName));
    const std::vector<jack_nframes_t> sentIn = SendInBursts(*port, *m_listener, kMessages, 5);
    ASSERT_EQ(m_listener->Count(), kMessages);
    size_t late = 0;
    for (size_t i = 0; i < kMessages; ++i) {
        late += m_listener->At(i).frame - sentIn[i] >= 2 * kPeriod;
    }
    EXPECT_EQ(late, 0u) << "messages heard after the period that followed their send";
}

TEST_F(JackMidiPortTest, WhatIsSentWhileNobodyListensIsNotKeptForLater)
{
    std::ostringstream said;
    const auto port = OpenJackMidiPort(said);
    port->Send(PackShortMessage(kNoteOn, 60, 100));
    ASSERT_TRUE(m_listener->Connect(kPortFullName));
    port->Send(PackShortMessage(kProgramChange, 5, 0));
    ASSERT_TRUE(m_listener->WaitFor(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(m_listener->Count(), 1u);
    EXPECT_EQ(m_listener->At(0).message, PackShortMessage(kProgramChange, 5, 0));
}

TEST_F(JackMidiPortTest, ASecondClientGetsTheNameTheServerGivesAndSaysIt)
{
    std::ostringstream first, second;
    const auto port = OpenJackMidiPort(first);
    const auto other = OpenJackMidiPort(second);
    EXPECT_EQ(first.str(), "");
    const std::string line = second.str();
    const std::string prefix = "tovarin: another JACK client is named Tovarin: the MIDI port is ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const std::string name = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    EXPECT_NE(name, kPortFullName);
    EXPECT_TRUE(m_listener->PortExists(name)) << name;
    EXPECT_TRUE(m_listener->PortExists(kPortFullName));
}

TEST_F(JackMidiPortTest, AServerThatDoesNotAnswerIsGivenUpAndJoinedOnceItDoes)
{
    m_server->Pause();
    std::ostringstream said;
    const auto port = OpenJackMidiPort(said);
    EXPECT_EQ(said.str(), "tovarin: --midi-port jack: no JACK server answers; the port opens when one does\n");
    port->Send(PackShortMessage(kNoteOn, 60, 100));
    m_server->Resume();
    EXPECT_TRUE(m_listener->WaitForPort(kPortFullName));
}

TEST(JackMidiPortWithoutServer, SaysSoInOneLine)
{
    setenv("JACK_DEFAULT_SERVER", ("tovarin-none-" + std::to_string(getpid())).c_str(), 1);
    std::ostringstream said;
    const auto port = OpenJackMidiPort(said);
    port->Send(PackShortMessage(kNoteOn, 60, 100));
    EXPECT_EQ(said.str(), "tovarin: --midi-port jack: no JACK server answers; the port opens when one does\n");
}

}  // namespace
