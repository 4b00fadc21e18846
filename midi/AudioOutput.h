#pragma once
// One way out of the built-in synthesiser: the sound server's stream, an audio driver of the
// synthesiser's, or a WAV file. An output renders from the synthesiser on a thread of its own from
// its start until it stops.
#include <string>

class AudioOutput {
public:
    // Stops, if Stop has not.
    virtual ~AudioOutput() = default;
    // Before each message to the synthesiser: an output that rests while nothing sounds, or that
    // lost its server, plays again in time for the message.
    virtual void Wake() {}
    // Stops rendering; what the user must be told at the end about what it played, if anything.
    virtual std::string Stop() = 0;
};
