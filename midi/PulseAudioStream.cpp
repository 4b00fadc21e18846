#include "midi/PulseAudioStream.h"

#include <pulse/rtclock.h>

#include <algorithm>
#include <cstdio>

#include "midi/Synthesiser.h"

namespace {

constexpr size_t kFrameBytes = Synthesiser::kAudioChannels * sizeof(float);
// The server keeps about this much ahead (10.7 ms at 48 kHz) and asks for more in these steps.
constexpr unsigned kTargetFrames = 512;
constexpr unsigned kRequestFrames = 128;
// How long a connect waits for a server that takes the connection and does not answer (stopped,
// or still starting): a server starting with the program may be slow; once the program plays,
// each note waits only a moment and the next one tries again.
constexpr pa_usec_t kStartPatience = 5 * PA_USEC_PER_SEC;
constexpr pa_usec_t kReconnectPatience = 200 * PA_USEC_PER_MSEC;
// A playing stream the server has asked nothing of for this long has stalled (a server just
// started asks late for about a second): ten times the buffer it keeps, which it refills long
// before.
constexpr pa_usec_t kStalledAfter = 100 * PA_USEC_PER_MSEC;

// How mixers show the program: its name, the icon of its desktop entry, and what it plays.
struct Property {
    const char* key;
    const char* value;
};
constexpr const char* kName = "Tovarin";
constexpr Property kContextProperties[] = {
    {PA_PROP_APPLICATION_NAME, kName},
    {PA_PROP_APPLICATION_ID, TOVARIN_APP_ID},
    {PA_PROP_APPLICATION_ICON_NAME, TOVARIN_APP_ID},
};
constexpr Property kStreamProperties[] = {
    {PA_PROP_MEDIA_ROLE, "music"},
    {PA_PROP_MEDIA_NAME, kName},
};

const char* const kServerGone = "tovarin: the sound server went away; the notes are silent until it is back\n";
const char* const kServerBack = "tovarin: the sound server is back\n";
const char* const kNoClient = "the sound server's client does not start";

void Drop(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

template <size_t N>
pa_proplist* Properties(const Property (&properties)[N])
{
    pa_proplist* list = pa_proplist_new();
    for (const Property& property : properties)
        pa_proplist_sets(list, property.key, property.value);
    return list;
}

}  // namespace

std::unique_ptr<PulseAudioStream> PulseAudioStream::Start(Synthesiser& synth, std::string& why, bool& answered)
{
    std::unique_ptr<PulseAudioStream> stream(new PulseAudioStream(synth));
    answered = false;
    if (!stream->StartLoop()) {
        why = kNoClient;
        return nullptr;
    }
    pa_threaded_mainloop_lock(stream->m_loop);
    const bool connected = stream->Connect(why, kStartPatience, Reach::Stream);
    answered = stream->m_answered;
    pa_threaded_mainloop_unlock(stream->m_loop);
    if (!connected)
        return nullptr;
    return stream;
}

bool PulseAudioStream::ServerAnswers(Synthesiser& synth, std::string& why)
{
    PulseAudioStream probe(synth);
    if (!probe.StartLoop()) {
        why = kNoClient;
        return false;
    }
    pa_threaded_mainloop_lock(probe.m_loop);
    const bool answered = probe.Connect(why, kStartPatience, Reach::Server);
    pa_threaded_mainloop_unlock(probe.m_loop);
    return answered;
}

PulseAudioStream::PulseAudioStream(Synthesiser& synth) : m_synth(synth), m_silence(synth) {}

bool PulseAudioStream::StartLoop()
{
    m_loop = pa_threaded_mainloop_new();
    return m_loop && pa_threaded_mainloop_start(m_loop) == 0;
}

bool PulseAudioStream::Connect(std::string& why, pa_usec_t patience, Reach reach)
{
    m_answered = false;
    m_silence.Rest();  // the stream starts corked
    pa_proplist* contextProperties = Properties(kContextProperties);
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), kName, contextProperties);
    pa_proplist_free(contextProperties);
    if (!m_context) {
        why = kNoClient;
        return false;
    }
    pa_context_set_state_callback(m_context, OnContextState, this);
    m_pastDeadline = false;
    pa_time_event* deadline = pa_context_rttime_new(m_context, pa_rtclock_now() + patience, OnDeadline, this);
    // Without its deadline a silent server could hold the window: better no stream.
    if (!deadline) {
        why = kNoClient;
        Disconnect();
        return false;
    }
    m_answered = WaitForServer(why);
    const bool ready = m_answered && (reach == Reach::Server || OpenStream(why));
    pa_threaded_mainloop_get_api(m_loop)->time_free(deadline);
    if (!ready || reach == Reach::Server) {
        Disconnect();
        return ready;
    }
    m_renderedAt = pa_rtclock_now();
    m_connected = true;
    return true;
}

bool PulseAudioStream::WaitForServer(std::string& why)
{
    // A desktop has its server running; tests and build machines must not get one started.
    pa_context_state_t state = PA_CONTEXT_FAILED;
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0) {
        while ((state = pa_context_get_state(m_context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state) &&
               !m_pastDeadline)
            pa_threaded_mainloop_wait(m_loop);
    }
    if (state != PA_CONTEXT_READY) {
        why = std::string("no sound server answers (") + pa_strerror(Error()) + ")";
        return false;
    }
    return true;
}

bool PulseAudioStream::OpenStream(std::string& why)
{
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(Synthesiser::kSampleRate),
                              Synthesiser::kAudioChannels};
    pa_proplist* streamProperties = Properties(kStreamProperties);
    m_stream = pa_stream_new_with_proplist(m_context, kName, &spec, nullptr, streamProperties);
    pa_proplist_free(streamProperties);
    bool ready = false;
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, OnStreamState, this);
        pa_stream_set_write_callback(m_stream, OnWrite, this);
        const pa_buffer_attr buffering{static_cast<uint32_t>(-1), kTargetFrames * kFrameBytes,
                                       static_cast<uint32_t>(-1), kRequestFrames * kFrameBytes,
                                       static_cast<uint32_t>(-1)};
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
        if (pa_stream_connect_playback(m_stream, nullptr, &buffering, flags, nullptr, nullptr) == 0) {
            pa_stream_state_t streamState;
            while ((streamState = pa_stream_get_state(m_stream)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(streamState) &&
                   !m_pastDeadline)
                pa_threaded_mainloop_wait(m_loop);
            ready = streamState == PA_STREAM_READY;
        }
    }
    if (!ready) {
        why = std::string("the sound server refuses the stream (") + pa_strerror(Error()) + ")";
    }
    return ready;
}

int PulseAudioStream::Error() const { return m_pastDeadline ? PA_ERR_TIMEOUT : pa_context_errno(m_context); }

void PulseAudioStream::Disconnect()
{
    m_connected = false;
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
}

PulseAudioStream::~PulseAudioStream() { Stop(); }

std::string PulseAudioStream::Stop()
{
    if (!m_loop)
        return {};
    pa_threaded_mainloop_lock(m_loop);
    Disconnect();
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
    return {};
}

// Under the loop's lock: a render that found silence just before cannot suspend the stream
// between this and the message it goes before. With the server gone, each message tries once to
// connect again: a server that is not there refuses at once. The synthesiser plays each message
// as it comes, and what the server has not asked for meanwhile holds every note played since:
// with the server gone or stalled they are stopped first, or its next request would sound them
// all at once. A stall is counted from the stop, so the rest of this message's group plays.
void PulseAudioStream::Wake()
{
    pa_threaded_mainloop_lock(m_loop);
    if (!m_connected) {
        Disconnect();
        m_synth.Silence();
        std::string why;
        if (Connect(why, kReconnectPatience, Reach::Stream))
            std::fputs(kServerBack, stderr);
    }
    if (m_connected) {
        if (m_silence.Wake()) {
            // What was rendered before the suspension is silence; dropping it lets the next sound
            // start as soon as it would while playing.
            Drop(pa_stream_flush(m_stream, nullptr, nullptr));
            Drop(pa_stream_cork(m_stream, 0, nullptr, nullptr));
            m_renderedAt = pa_rtclock_now();
        } else if (pa_rtclock_now() - m_renderedAt > kStalledAfter) {
            m_synth.Silence();
            m_renderedAt = pa_rtclock_now();
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
}

void PulseAudioStream::Render(size_t bytes)
{
    void* data = nullptr;
    size_t size = bytes;
    if (pa_stream_begin_write(m_stream, &data, &size) < 0 || !data)
        return;
    const int frames = static_cast<int>(std::min(size, bytes) / kFrameBytes);
    if (frames == 0) {
        pa_stream_cancel_write(m_stream);
        return;
    }
    auto* samples = static_cast<float*>(data);
    m_synth.Render(frames, samples);
    m_renderedAt = pa_rtclock_now();
    const float peak = PeakOf(samples, static_cast<long>(frames) * Synthesiser::kAudioChannels);
    pa_stream_write(m_stream, data, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE);
    if (m_silence.Rendered(peak, frames)) {
        Drop(pa_stream_cork(m_stream, 1, nullptr, nullptr));
    }
}

// A context or stream that fails once it was ready means the server went away: said once, and
// the next message connects again.
void PulseAudioStream::Check(bool good)
{
    if (m_connected && !good) {
        std::fputs(kServerGone, stderr);
        m_connected = false;
    }
    pa_threaded_mainloop_signal(m_loop, 0);
}

void PulseAudioStream::OnContextState(pa_context* context, void* self)
{
    static_cast<PulseAudioStream*>(self)->Check(PA_CONTEXT_IS_GOOD(pa_context_get_state(context)));
}

void PulseAudioStream::OnStreamState(pa_stream* stream, void* self)
{
    static_cast<PulseAudioStream*>(self)->Check(PA_STREAM_IS_GOOD(pa_stream_get_state(stream)));
}

void PulseAudioStream::OnDeadline(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
{
    auto* stream = static_cast<PulseAudioStream*>(self);
    stream->m_pastDeadline = true;
    pa_threaded_mainloop_signal(stream->m_loop, 0);
}

void PulseAudioStream::OnWrite(pa_stream*, size_t bytes, void* self)
{
    static_cast<PulseAudioStream*>(self)->Render(bytes);
}
