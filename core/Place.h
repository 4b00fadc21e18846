#pragma once
// A place: everything that decides what the picture shows, what the cells and keys play and how
// they sound, as a plain value. The view reads and shows it (core/PlaceView.cpp); its texts are
// core/PlaceText.h.
#include <optional>

#include "midi/ScalaTuning.h"

struct Place {
    // The picture region.
    double centerX = 0;
    double centerY = 0;
    double span = 0;

    // The data line: the column sampled and the spin control's position.
    int dataLine = 0;
    int spinPos = 0;

    // The scale, a position in the toolbar's order (ScaleIndex).
    int scale = 0;

    // The key commands' state. The cells play their sampled notes, modulated by the mode when
    // cellsModulated, moved by cellShift semitones; the keys always carry the mode.
    int modulation = 0;
    int cellsModulated = 0;  // 0 or 1
    int cellShift = 0;
    int transpose = 0;
    int scaleHigh = 0;
    int scaleLow = 0;

    // Play settings.
    int tempoMs = 0;
    int cutMs = 0;
    int meter = 0;

    // Voice and effects, as their dialogs leave them; the voice is a cell of the voice dialog's
    // grid, or kNoVoice before one is chosen.
    static constexpr int kNoVoice = -1;
    int voice = kNoVoice;
    int reverb = 0;
    int chorus = 0;
    int modDepth = 0;
    int chordInterval = 0;

    // The seed of the last automatic performance, if one has played.
    std::optional<unsigned> seed;

    // The tuning in force, its values and not its files, which may move; none: equal temperament.
    std::optional<ScalaTuning> tuning;

    bool operator==(const Place& other) const;
    bool operator!=(const Place& other) const { return !(*this == other); }
};

// Where the picture is: what a zoom, Init, Enter, an open or a paste change, and Ctrl+Z brings back.
struct PlaceRegion {
    double centerX = 0;
    double centerY = 0;
    double span = 0;
    int dataLine = 0;
    int spinPos = 0;

    bool operator==(const PlaceRegion& other) const;
    bool operator!=(const PlaceRegion& other) const { return !(*this == other); }
};

// Whether every pixel of the picture of this region has finite coordinates as the sampling
// computes them: beyond, the picture is not defined.
bool IsDrawableRegion(double centerX, double centerY, double span);
