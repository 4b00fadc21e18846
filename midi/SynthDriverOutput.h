#pragma once
// The built-in synthesiser through an audio driver of FluidSynth's own, for machines where the
// sound server's stream is not the way out: plain ALSA, or a JACK server.
#include <memory>
#include <string>

#include "midi/AudioOutput.h"

class Synthesiser;

enum class SynthDriver { Alsa, Jack };

// Null, with the reason in why, when the driver does not start.
std::unique_ptr<AudioOutput> StartSynthDriver(Synthesiser& synth, SynthDriver driver, std::string& why);
