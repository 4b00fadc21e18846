#pragma once
// The pitch of every MIDI key: what a tuning is once its files are read, and what is stored and
// given back. Without one, each key sounds at its twelve-tone equal-tempered pitch.
#include <array>
#include <bitset>

struct KeyTuning {
    static constexpr int kKeys = 128;
    static constexpr double kCentsPerKey = 100.0;
    // The highest pitch a tuning message can carry, above key 0.
    static constexpr double kMaxCents = kKeys * kCentsPerKey;

    // Cents above key 0 (8.18 Hz), as FluidSynth and the tuning messages take them.
    std::array<double, kKeys> cents{};
    // Keys a keyboard map leaves out: they keep their equal-tempered pitch.
    std::bitset<kKeys> unmapped;

    static KeyTuning EqualTemperament();
    bool operator==(const KeyTuning& o) const { return cents == o.cents && unmapped == o.unmapped; }
    bool operator!=(const KeyTuning& o) const { return !(*this == o); }
};
