/*
 * Turns a sequencer client into a port that takes packed short messages. Opening names the client,
 * makes one port of the same name and warns of another program's namesake, which does not stop it;
 * a missing client or port is said on the stream and gives null. The port object then owns the
 * client and unpacks each message into bytes for it.
 */
#include "midi/AlsaSequencerPort.h"

#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "midi/ShortMessage.h"

namespace {

class AlsaSequencerPort final : public OwnMidiPort {
public:
    AlsaSequencerPort(std::unique_ptr<SequencerClient> client, int port) : m_client(std::move(client)), m_port(port) {}
    void Send(DWORD message) override
    {
        const BYTE bytes[] = {StatusByte(message), Data1Byte(message), Data2Byte(message)};
        // Three bytes are unpacked, but only as many go as the status calls for; the ALSA client
        // drops a message with a byte too many.
        m_client->Output(m_port, bytes, static_cast<size_t>(ShortMessageLength(bytes[0])));
    }

private:
    std::unique_ptr<SequencerClient> m_client;
    int m_port;
};

}  // namespace

std::unique_ptr<OwnMidiPort> OpenAlsaSequencerPort(std::unique_ptr<SequencerClient> client, const std::string& why,
                                                   std::ostream& said)
{
    if (client == nullptr) {
        said << "tovarin: --midi-port alsa: " << why << "; playing on without the port\n";
        return nullptr;
    }
    const int port = client->SetName(kOwnPortName) ? client->CreateOutputPort(kOwnPortName) : -1;
    if (port < 0) {
        said << "tovarin: --midi-port alsa: the ALSA sequencer makes no port; playing on without it\n";
        return nullptr;
    }
    // The program's other clients (those of its system ports) bear the name too.
    const std::vector<SequencerClientInfo> clients = client->Clients();
    const int self = client->Id();
    const bool shared = std::any_of(clients.begin(), clients.end(), [self](const SequencerClientInfo& other) {
        return other.id != self && other.name == kOwnPortName && other.pid != getpid();
    });
    if (shared) {
        said << "tovarin: another program's ALSA sequencer client is named " << kOwnPortName << ": this one's port is "
             << self << ":" << port << "\n";
    }
    // The client is handed over only now, because the checks above still use it; on the earlier
    // returns it is destroyed with the parameter.
    return std::make_unique<AlsaSequencerPort>(std::move(client), port);
}
