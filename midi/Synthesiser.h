#pragma once
// FluidSynth with one SoundFont loaded: plays short messages and renders stereo sound into the
// caller's buffers. FluidSynth stays behind it.
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "midi/KeyTuning.h"
#include "midi/PeakLimiter.h"
#include "midi/ShortMessage.h"

class Synthesiser {
public:
    static constexpr double kSampleRate = 48000.0;
    static constexpr int kAudioChannels = 2;  // left and right, interleaved

    // Null when the SoundFont cannot be loaded, with FluidSynth's reason in whyNot when asked
    // (FluidSynth says nothing on stderr). Only its headers are read: a channel's preset is
    // chosen, and its samples read, by the channel's first message.
    static std::unique_ptr<Synthesiser> Create(const std::string& soundFont, std::string* whyNot = nullptr);
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    void Play(DWORD message);
    // A whole system-exclusive message, F0 to F7; FluidSynth answers the tuning standard's.
    void PlaySystemExclusive(const std::vector<BYTE>& message);
    // Every channel but the drums' plays each key at the tuning's pitch, sounding notes too.
    void ApplyTuning(const KeyTuning& tuning);
    // What a channel's first message other than a program change does first; a channel that
    // will play soon can be given it ahead, on another thread as long as nothing else plays.
    void ChooseDefaultPreset(int channel);
    // Every sounding note stops at once, on every channel.
    void Silence();

    // The next frames of sound, left and right samples interleaved, or in two buffers; one
    // caller at a time, who renders every frame.
    void Render(int frames, float* samples);
    void Render(int frames, short* samples);
    void Render(int frames, float* left, float* right);
    // A sample as Render makes it 16-bit: clamped to full scale, a NaN silent.
    static short ShortSample(float sample);
    int ActiveVoices() const;
    // The bank and program a channel plays; false for a channel it does not have.
    bool ChannelPreset(int channel, int& bank, int& program) const;

    // FluidSynth's objects (midi/SynthEngine.h), for an audio driver of FluidSynth's.
    struct Engine;
    Engine& FluidEngine() { return *m_engine; }

private:
    explicit Synthesiser(std::unique_ptr<Engine> engine);

    std::unique_ptr<Engine> m_engine;
    std::bitset<kMidiChannels> m_presetChosen;
    PeakLimiter m_limiter;
    std::vector<float> m_floatSamples;  // rendered before they are made 16-bit
};
