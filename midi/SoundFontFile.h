#pragma once
// What the start-up check makes of a SoundFont file before FluidSynth reads it: FluidSynth, given
// a file cut short, fails only when the device opens, with complaints of the libraries' own.
#include <string>

enum class SoundFontCheck {
    Complete,
    NotAFile,       // missing, or a folder, a FIFO or a device: not read at all
    NotASoundFont,  // not a RIFF file of the SoundFont form
    // A chunk runs past the one that holds it, a part is missing or out of order, or the file is
    // not just its RIFF chunk.
    Incomplete,
};

SoundFontCheck CheckSoundFont(const std::string& path);
