#pragma once
// The built-in synthesiser through an audio driver of FluidSynth's own, for machines where the
// sound server's stream is not the way out: plain ALSA, or a JACK server.
#include <memory>
#include <string>

#include "midi/AudioOutput.h"

class Synthesiser;

// What the program must know of one of FluidSynth's drivers.
struct SynthDriverTraits {
    const char* fluidName;
    // A driver that writes to its device on its own thread can stop writing while nothing
    // sounds; JACK's server asks for every period and must get one at once.
    bool waitsAtRest;
    const char* clientNameSetting;  // where the driver names the program's client, if it does
    // Set, unless the user has, for a driver whose library would otherwise start a server of its own.
    const char* noServerStartVariable;
    const char* whyNot;
};

// Null, with the traits' reason in why, when the driver does not start.
std::unique_ptr<AudioOutput> StartSynthDriver(Synthesiser& synth, const SynthDriverTraits& traits, std::string& why);
