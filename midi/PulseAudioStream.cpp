#include "midi/PulseAudioStream.h"

#include <algorithm>
#include <cmath>

#include "midi/Synthesiser.h"

namespace {

constexpr size_t kFrameBytes = Synthesiser::kAudioChannels * sizeof(float);
// The server keeps about this much ahead (10.7 ms at 48 kHz) and asks for more in these steps.
constexpr unsigned kTargetFrames = 512;
constexpr unsigned kRequestFrames = 128;
// Below 16-bit resolution: nothing anyone can hear is cut.
constexpr float kSilentPeak = 3.0e-5f;
constexpr double kSilenceBeforeSuspendSeconds = 0.25;
constexpr const char* kName = "Tovarin";

void Drop(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

}  // namespace

std::unique_ptr<PulseAudioStream> PulseAudioStream::Start(Synthesiser& synth, double sampleRate)
{
    std::unique_ptr<PulseAudioStream> stream(new PulseAudioStream(synth));
    if (!stream->Connect(sampleRate))
        return nullptr;
    return stream;
}

PulseAudioStream::PulseAudioStream(Synthesiser& synth) : m_synth(synth) {}

bool PulseAudioStream::Connect(double sampleRate)
{
    m_suspendAfterFrames = std::lround(kSilenceBeforeSuspendSeconds * sampleRate);
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return false;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), kName);
    if (!m_context)
        return false;
    pa_context_set_state_callback(m_context, OnContextState, this);
    // A desktop has its server running; tests and build machines must not get one started.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    pa_threaded_mainloop_lock(m_loop);
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_unlock(m_loop);
        return false;
    }
    pa_context_state_t state;
    while ((state = pa_context_get_state(m_context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
        pa_threaded_mainloop_wait(m_loop);
    bool ready = false;
    if (state == PA_CONTEXT_READY) {
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(sampleRate), Synthesiser::kAudioChannels};
        m_stream = pa_stream_new(m_context, kName, &spec, nullptr);
    }
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, OnStreamState, this);
        pa_stream_set_write_callback(m_stream, OnWrite, this);
        const pa_buffer_attr buffering{static_cast<uint32_t>(-1), kTargetFrames * kFrameBytes,
                                       static_cast<uint32_t>(-1), kRequestFrames * kFrameBytes,
                                       static_cast<uint32_t>(-1)};
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
        if (pa_stream_connect_playback(m_stream, nullptr, &buffering, flags, nullptr, nullptr) == 0) {
            pa_stream_state_t streamState;
            while ((streamState = pa_stream_get_state(m_stream)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(streamState))
                pa_threaded_mainloop_wait(m_loop);
            ready = streamState == PA_STREAM_READY;
        }
    }
    pa_threaded_mainloop_unlock(m_loop);
    return ready;
}

PulseAudioStream::~PulseAudioStream()
{
    if (!m_loop)
        return;
    pa_threaded_mainloop_lock(m_loop);
    if (m_stream) {
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_unlock(m_loop);
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

// Under the loop's lock: a render that found silence just before cannot suspend the stream
// between this and the message it goes before.
void PulseAudioStream::Wake()
{
    pa_threaded_mainloop_lock(m_loop);
    m_silentFrames = 0;
    if (m_suspended) {
        // What was rendered before the suspension is silence; dropping it lets the next sound
        // start as soon as it would while playing.
        Drop(pa_stream_flush(m_stream, nullptr, nullptr));
        Drop(pa_stream_cork(m_stream, 0, nullptr, nullptr));
        m_suspended = false;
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
    float peak = 0.0f;
    for (int i = 0; i < frames * Synthesiser::kAudioChannels; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    pa_stream_write(m_stream, data, frames * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE);
    if (m_suspended)
        return;
    const bool silent = peak < kSilentPeak && m_synth.ActiveVoices() == 0;
    m_silentFrames = silent ? m_silentFrames + frames : 0;
    if (m_silentFrames >= m_suspendAfterFrames) {
        Drop(pa_stream_cork(m_stream, 1, nullptr, nullptr));
        m_suspended = true;
    }
}

void PulseAudioStream::OnContextState(pa_context*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<PulseAudioStream*>(self)->m_loop, 0);
}

void PulseAudioStream::OnStreamState(pa_stream*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<PulseAudioStream*>(self)->m_loop, 0);
}

void PulseAudioStream::OnWrite(pa_stream*, size_t bytes, void* self)
{
    static_cast<PulseAudioStream*>(self)->Render(bytes);
}
