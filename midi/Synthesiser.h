#pragma once
// FluidSynth with one SoundFont loaded: plays short messages and renders sound, either through an
// audio driver made over its settings or, in tests, by writing samples directly.
#include <fluidsynth.h>

#include <bitset>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

class Synthesiser {
public:
    static constexpr double kSampleRate = 48000.0;

    // Null when the SoundFont cannot be loaded. Only its headers are read: a channel's preset is
    // chosen, and its samples read, by the channel's first message.
    static std::unique_ptr<Synthesiser> Create(const std::string& soundFont);
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    void Play(DWORD message);
    // What a channel's first message other than a program change does first; a channel that
    // will play soon can be given it ahead, on another thread as long as nothing else plays.
    void ChooseDefaultPreset(int channel);
    // Every sounding note stops at once, on every channel.
    void Silence();

    fluid_settings_t* Settings() const { return m_settings; }
    fluid_synth_t* Synth() const { return m_synth; }

private:
    Synthesiser(fluid_settings_t* settings, fluid_synth_t* synth) : m_settings(settings), m_synth(synth) {}

    static constexpr int kChannels = 16;

    fluid_settings_t* m_settings;
    fluid_synth_t* m_synth;
    std::bitset<kChannels> m_presetChosen;
};
