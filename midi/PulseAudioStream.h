#pragma once
// The built-in synthesiser's sound through the PulseAudio server (or PipeWire's PulseAudio
// service), with a small buffer while notes play and no cost at all while nothing sounds: once
// every voice and the effects' tails have gone silent the stream is suspended (corked), and the
// next message resumes it before the synthesiser hears of it, so no onset is lost. When the
// server goes away the program says so once and plays on silently; the next message after a
// server is back connects again.
#include <pulse/pulseaudio.h>

#include <memory>
#include <string>

#include "midi/AudioOutput.h"
#include "midi/SilenceWatch.h"

class Synthesiser;

class PulseAudioStream final : public AudioOutput {
public:
    // Null, with the reason in why, when no server answers or it refuses the stream (answered
    // tells which); nothing is started then. Starts suspended.
    static std::unique_ptr<PulseAudioStream> Start(Synthesiser& synth, std::string& why, bool& answered);
    // Whether a server takes a client with the start's patience, with the reason in why if not;
    // nothing is left connected.
    static bool ServerAnswers(Synthesiser& synth, std::string& why);
    ~PulseAudioStream() override;
    PulseAudioStream(const PulseAudioStream&) = delete;
    PulseAudioStream& operator=(const PulseAudioStream&) = delete;

    // Before each message to the synthesiser: resumes a suspended stream, or connects again to
    // a server that went away; the notes a server gone or stalled has not asked for are stopped.
    void Wake() override;
    std::string Stop() override;

private:
    explicit PulseAudioStream(Synthesiser& synth);
    enum class Reach { Server, Stream };
    bool StartLoop();
    // Under the loop's lock, as far as asked (only to see that the server answers, connected no
    // longer); a server that has not answered within patience is given up.
    bool Connect(std::string& why, pa_usec_t patience, Reach reach);
    bool WaitForServer(std::string& why);
    bool OpenStream(std::string& why);
    int Error() const;
    void Disconnect();
    void Render(size_t bytes);
    // On the loop's thread, as the context or the stream changes state.
    void Check(bool good);

    static void OnContextState(pa_context* context, void* self);
    static void OnStreamState(pa_stream* stream, void* self);
    static void OnDeadline(pa_mainloop_api* api, pa_time_event* event, const timeval* time, void* self);
    static void OnWrite(pa_stream* stream, size_t bytes, void* self);

    Synthesiser& m_synth;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    // All under the loop's lock.
    bool m_connected = false;     // ready, and not yet lost
    bool m_pastDeadline = false;  // while connecting
    bool m_answered = false;      // by the server, at the last connect
    pa_usec_t m_renderedAt = 0;   // the last request the server made while playing
    SilenceWatch m_silence;       // resting: the stream is suspended
};
