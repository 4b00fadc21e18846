#pragma once
// FluidSynth's objects behind a Synthesiser, for the outputs of midi/ that play it through an audio
// driver of FluidSynth's: such a driver is made from the synthesiser's own settings, so that the
// rate of a JACK server becomes the synthesiser's. No header includes this one.
#include <fluidsynth.h>

#include "midi/Synthesiser.h"

struct Synthesiser::Engine {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;

    ~Engine();
};
