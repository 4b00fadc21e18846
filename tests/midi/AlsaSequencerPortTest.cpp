// The program's own ALSA sequencer port through a sequencer of the test's (these machines have no
// ALSA sequencer): its client's and port's names, what it says of another program's client of the
// same name, each message's bytes to its port, and one line where there is no sequencer or port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "midi/AlsaSequencerPort.h"
#include "midi/ShortMessage.h"

namespace {

// The fake reports this id from Id() and lists itself under it in Clients(). Joined with the first
// port's index it gives the 130:0 in the expected warning.
constexpr int kOwnClient = 130;
// No process has this pid, so entries that carry it can't match getpid().
constexpr int kKernelPid = -1;

// Lives in the test, not in the fake, because the fake is handed over by unique_ptr and can't be
// asked afterwards. The log can still be read when no port comes back.
struct SequencerLog {
    std::string clientName;
    std::vector<std::string> ports;
    std::vector<std::pair<int, std::vector<BYTE>>> output;  // port and bytes
};

class FakeSequencer : public SequencerClient {
public:
    // The log is held by reference, so a test declares it before the port, which is then destroyed
    // first.
    FakeSequencer(SequencerLog& log, std::vector<SequencerClientInfo> others, bool makesPorts = true)
        : m_log(log), m_others(std::move(others)), m_makesPorts(makesPorts)
    {
    }
    int Id() const override { return kOwnClient; }
    bool SetName(const std::string& name) override
    {
        m_log.clientName = name;
        return true;
    }
    int CreateOutputPort(const std::string& name) override
    {
        if (!m_makesPorts) {
            return -1;
        }
        m_log.ports.push_back(name);
        // Ports are numbered from 0 in the order made, so the one port of the tests is port 0 in
        // the logged output.
        return static_cast<int>(m_log.ports.size()) - 1;
    }
    std::vector<SequencerClientInfo> Clients() const override
    {
        std::vector<SequencerClientInfo> clients = m_others;
        // The program's own client is in the list too, with the name given so far and its own pid,
        // so a search for namesakes meets itself and has to pass over it.
        clients.push_back({kOwnClient, m_log.clientName, getpid()});
        return clients;
    }
    void Output(int port, const BYTE* bytes, size_t length) override
    {
        // Copied here, so the log does not depend on the caller's buffer after the call.
        m_log.output.push_back({port, std::vector<BYTE>(bytes, bytes + length)});
    }

private:
    SequencerLog& m_log;
    std::vector<SequencerClientInfo> m_others;
    bool m_makesPorts;
};

TEST(AlsaSequencerPort, IsAClientTovarinWithOnePortTovarinAndSaysWhenAnotherProgramsHasTheName)
{
    // Only has to differ from this process's pid; the fake looks up no process.
    const int otherPid = getpid() + 1;
    // The warning needs both the exact name and a foreign pid: the second row has only the name,
    // the third only the pid, the last has both.
    const struct {
        const char* what;
        std::vector<SequencerClientInfo> others;
        const char* said;
    } cases[] = {
        {"alone", {{0, "System", kKernelPid}, {14, "Midi Through", kKernelPid}}, ""},
        {"the program's own system port bears the name too", {{128, "Tovarin", getpid()}}, ""},
        {"a name that only begins the same", {{128, "Tovarin 2", otherPid}}, ""},
        {"a second Tovarin",
         {{128, "Tovarin", otherPid}},
         "tovarin: another program's ALSA sequencer client is named Tovarin: this one's port is 130:0\n"},
    };
    for (const auto& c : cases) {
        SequencerLog log;
        std::ostringstream said;
        const auto port = OpenAlsaSequencerPort(std::make_unique<FakeSequencer>(log, c.others), "", said);
        ASSERT_NE(port, nullptr) << c.what;
        EXPECT_EQ(log.clientName, "Tovarin") << c.what;
        EXPECT_EQ(log.ports, std::vector<std::string>{"Tovarin"}) << c.what;
        EXPECT_EQ(said.str(), c.said) << c.what;
    }
}

TEST(AlsaSequencerPort, SendsEachMessagesBytesToItsPort)
{
    SequencerLog log;
    std::ostringstream said;
    const auto port =
        OpenAlsaSequencerPort(std::make_unique<FakeSequencer>(log, std::vector<SequencerClientInfo>{}), "", said);
    port->Send(PackShortMessage(kNoteOn, 60, 127));
    port->Send(PackShortMessage(kProgramChange | 2, 19, 0));
    port->Send(PackShortMessage(kControlChange, kAllNotesOff, 0));
    // A program change carries one data byte, so its packed third byte, 0, is not sent: 0xC0 | 2
    // with 19 goes out as C2 13 in hex. The other two messages keep all three bytes, a last byte
    // of 0 included.
    const std::vector<std::pair<int, std::vector<BYTE>>> expected = {
        {0, {0x90, 60, 127}},
        {0, {0xC2, 19}},
        {0, {0xB0, kAllNotesOff, 0}},
    };
    EXPECT_EQ(log.output, expected);
}

TEST(AlsaSequencerPort, NoSequencerOrNoPortIsSaidInOneLine)
{
    std::ostringstream none;
    // The reason passed in is placed in the middle of the line as it stands.
    EXPECT_EQ(OpenAlsaSequencerPort(nullptr, "there is no ALSA sequencer here (/dev/snd/seq is missing)", none),
              nullptr);
    EXPECT_EQ(none.str(),
              "tovarin: --midi-port alsa: there is no ALSA sequencer here (/dev/snd/seq is missing); playing on "
              "without the port\n");

    // Here a sequencer exists but CreateOutputPort returns -1, so no reason is passed and the line
    // has its own wording.
    SequencerLog log;
    std::ostringstream noPort;
    EXPECT_EQ(OpenAlsaSequencerPort(std::make_unique<FakeSequencer>(log, std::vector<SequencerClientInfo>{}, false), "",
                                    noPort),
              nullptr);
    EXPECT_EQ(noPort.str(), "tovarin: --midi-port alsa: the ALSA sequencer makes no port; playing on without it\n");
}

}  // namespace
