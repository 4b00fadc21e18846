/*
 * Puts an ALSA sequencer handle and a MIDI byte encoder behind the SequencerClient interface. The
 * opening function looks for the device, opens the handle for output, makes the encoder and hands
 * both to the object, which frees them at its end. A caller then makes a port and passes the bytes
 * of one message at a time; they are encoded into an event and sent to that port's subscribers.
 */
#include <alsa/asoundlib.h>
#include <unistd.h>

#include "midi/SequencerClient.h"

namespace {

const char* const kSequencerDevice = "/dev/snd/seq";
const char* const kSequencerName = "default";
// Capabilities are told from the other side: subscribers read from this port, so an output port is
// marked as readable and open to read subscriptions.
constexpr unsigned kOutputCaps = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr unsigned kOutputType = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
// Size of the encoder's buffer: a status byte and two data bytes.
constexpr long kLongestMessage = 3;

class AlsaSequencerClient final : public SequencerClient {
public:
    AlsaSequencerClient(snd_seq_t* sequencer, snd_midi_event_t* encoder) : m_sequencer(sequencer), m_encoder(encoder)
    {
        snd_midi_event_no_status(m_encoder, 1);
    }
    ~AlsaSequencerClient() override
    {
        snd_midi_event_free(m_encoder);
        snd_seq_close(m_sequencer);
    }
    AlsaSequencerClient(const AlsaSequencerClient&) = delete;
    AlsaSequencerClient& operator=(const AlsaSequencerClient&) = delete;

    int Id() const override { return snd_seq_client_id(m_sequencer); }
    bool SetName(const std::string& name) override { return snd_seq_set_client_name(m_sequencer, name.c_str()) == 0; }
    int CreateOutputPort(const std::string& name) override
    {
        const int port = snd_seq_create_simple_port(m_sequencer, name.c_str(), kOutputCaps, kOutputType);
        return port < 0 ? -1 : port;
    }
    std::vector<SequencerClientInfo> Clients() const override;
    void Output(int port, const BYTE* bytes, size_t length) override;

private:
    snd_seq_t* m_sequencer;
    snd_midi_event_t* m_encoder;
};

std::vector<SequencerClientInfo> AlsaSequencerClient::Clients() const
{
    std::vector<SequencerClientInfo> clients;
    snd_seq_client_info_t* client = nullptr;
    // Taken from the stack, so it needs no freeing and must not outlive this call.
    snd_seq_client_info_alloca(&client);
    // The query moves on to the next client number above the one in the record, so -1 makes it
    // begin at client 0. It returns a negative value once no client is left.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(m_sequencer, client) >= 0) {
        clients.push_back({snd_seq_client_info_get_client(client), snd_seq_client_info_get_name(client),
                           snd_seq_client_info_get_pid(client)});
    }
    return clients;
}

// Straight to the subscribers, not through the sequencer's queue; a full output buffer of a
// subscriber that does not read loses the message rather than holding the program.
void AlsaSequencerClient::Output(int port, const BYTE* bytes, size_t length)
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // Bytes left over from an incomplete message would otherwise be taken as the beginning of this
    // one.
    snd_midi_event_reset_encode(m_encoder);
    // The encoder stops at the first whole event and returns the bytes it used, so two messages in
    // one call fail the first test. An incomplete one, such as 90 3C without its velocity, is used
    // up but yields no event and fails the second.
    if (snd_midi_event_encode(m_encoder, bytes, static_cast<long>(length), &event) != static_cast<long>(length) ||
        event.type == SND_SEQ_EVENT_NONE) {
        return;
    }
    snd_seq_ev_set_source(&event, port);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    snd_seq_event_output_direct(m_sequencer, &event);
}

}  // namespace

std::unique_ptr<SequencerClient> OpenAlsaSequencerClient(std::string& why)
{
    if (access(kSequencerDevice, F_OK) != 0) {
        why = std::string("there is no ALSA sequencer here (") + kSequencerDevice + " is missing)";
        return nullptr;
    }
    snd_seq_t* sequencer = nullptr;
    // Output relies on the non-blocking mode: a blocking handle would wait for a full subscriber
    // instead of losing the message.
    const int error = snd_seq_open(&sequencer, kSequencerName, SND_SEQ_OPEN_OUTPUT, SND_SEQ_NONBLOCK);
    if (error < 0) {
        why = std::string("the ALSA sequencer does not open (") + snd_strerror(error) + ")";
        return nullptr;
    }
    snd_midi_event_t* encoder = nullptr;
    if (snd_midi_event_new(kLongestMessage, &encoder) < 0) {
        // No object owns the handle yet, so it is closed by hand.
        snd_seq_close(sequencer);
        why = "the ALSA sequencer does not open (out of memory)";
        return nullptr;
    }
    return std::make_unique<AlsaSequencerClient>(sequencer, encoder);
}
