#pragma once
// The built-in synthesiser's sound through the PulseAudio server, with a small buffer while
// notes play and no cost at all while nothing sounds: once every voice and the effects' tails
// have gone silent the stream is suspended (corked), and the next message resumes it before
// the synthesiser hears of it, so no onset is lost.
#include <pulse/pulseaudio.h>

#include <memory>

class Synthesiser;

class PulseAudioStream {
public:
    // Null when no server answers; nothing is started then. Starts suspended.
    static std::unique_ptr<PulseAudioStream> Start(Synthesiser& synth, double sampleRate);
    ~PulseAudioStream();
    PulseAudioStream(const PulseAudioStream&) = delete;
    PulseAudioStream& operator=(const PulseAudioStream&) = delete;

    // Before each message to the synthesiser: resumes a suspended stream.
    void Wake();

private:
    explicit PulseAudioStream(Synthesiser& synth);
    bool Connect(double sampleRate);
    void Render(size_t bytes);

    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnWrite(pa_stream* stream, size_t bytes, void* self);

    Synthesiser& m_synth;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    // Both under the loop's lock.
    bool m_suspended = true;
    long m_silentFrames = 0;  // rendered in a row below the threshold
    long m_suspendAfterFrames = 0;
};
