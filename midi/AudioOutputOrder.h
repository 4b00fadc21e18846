#pragma once
// The ways out of the built-in synthesiser that --audio-driver chooses from, and the order in
// which they are tried.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "midi/AudioOutput.h"

class Synthesiser;

struct AudioOutputChoice {
    std::string name;
    // Null, with the reason in why, when the output does not start; with why left empty when it
    // was not tried, as it would only fail for the reason an output before it gave.
    std::function<std::unique_ptr<AudioOutput>(Synthesiser& synth, std::string& why)> start;
    bool soundCard = true;  // else the audio file, which the hint to use one would not help
};
using AudioOutputOrder = std::vector<AudioOutputChoice>;

// The names --audio-driver takes, the default last: it tries the sound server, then plain ALSA.
const std::vector<std::string>& AudioDriverNames();
extern const char* const kDefaultAudioDriver;

// What the named driver tries; with an audio file named, that file alone.
AudioOutputOrder AudioOutputsFor(const std::string& driver, const std::string& audioFile);
// The audio file alone, written in step with the program's clock.
AudioOutputOrder InStepAudioFile(const std::string& audioFile);

// The first output of the order that starts. When none does, one line says why: the reason of
// the only output tried, or that none opens.
std::unique_ptr<AudioOutput> StartFirstAudioOutput(const AudioOutputOrder& order, Synthesiser& synth,
                                                   std::ostream& said);
