#pragma once
// The ranges of the view's own controls: the tempo slider and the data-line spin control.

// Tempo slider, in milliseconds between notes.
constexpr int kTempoMin = 20;
constexpr int kTempoMax = 320;

// Data-line spin control; the view samples the column one below its position.
constexpr short kDataColMin = 1;
constexpr short kDataColMax = 80;
