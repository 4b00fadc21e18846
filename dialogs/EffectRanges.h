#pragma once
// The ranges of the effect dialog's controls.

// Reverb, modulation and chorus sliders: a controller's value.
constexpr int kDepthMin = 0;
constexpr int kDepthMax = 127;

// The added chord note's interval, in steps of the scale.
constexpr short kIntervalMin = 1;
constexpr short kIntervalMax = 12;
