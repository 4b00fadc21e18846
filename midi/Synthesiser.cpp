#include "midi/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "midi/LibraryLog.h"
#include "midi/ShortMessage.h"
#include "midi/SynthEngine.h"

namespace {

constexpr BYTE kSystemMessage = 0xF0;
// A channel's program until a program change; its bank (the drum bank on channel 10) stays.
constexpr int kDefaultProgram = 0;
// The closing chord of the automatic performance, at full velocity with every effect at 127 on
// the default voice, peaks near -3 dBFS on a sound server's monitor, where the reverb of the
// performance before it adds about a decibel to the chord alone (FluidSynth's default of 0.2
// left it near -13 dBFS).
constexpr double kGain = 0.6;
constexpr float kShortScale = 32767.0f;
// The tuning program ApplyTuning fills, the one the tuning messages change.
constexpr int kTuningBank = 0;
constexpr int kTuningProgram = 0;
const char* const kTuningName = "Tovarin";
// FluidSynth turns a pitch into a frequency at the whole cent below it: half a cent more makes
// that the nearest cent, within half a cent of the tuning rather than a whole one.
constexpr double kToNearestCent = 0.5;

}  // namespace

Synthesiser::Engine::~Engine()
{
    if (synth != nullptr) {
        delete_fluid_synth(synth);
    }
    if (settings != nullptr) {
        delete_fluid_settings(settings);
    }
}

std::unique_ptr<Synthesiser> Synthesiser::Create(const std::string& soundFont, std::string* whyNot)
{
    auto engine = std::make_unique<Engine>();
    engine->settings = new_fluid_settings();
    if (engine->settings == nullptr) {
        return nullptr;
    }
    fluid_settings_setnum(engine->settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(engine->settings, "synth.gain", kGain);
    // Only the samples of the presets in use are read, when a program selects them: a large
    // SoundFont loads in a fraction of the time and memory.
    fluid_settings_setint(engine->settings, "synth.dynamic-sample-loading", 1);
    engine->synth = new_fluid_synth(engine->settings);
    if (engine->synth == nullptr) {
        return nullptr;
    }
    // No preset yet: the drum kit alone would add 10 MiB of FluidR3's samples, for a channel the
    // program never plays on.
    const CapturedLibraryLogs captured;
    if (fluid_synth_sfload(engine->synth, soundFont.c_str(), 0) == FLUID_FAILED) {
        if (whyNot != nullptr) {
            *whyNot = captured.FirstError();
        }
        return nullptr;
    }
    return std::unique_ptr<Synthesiser>(new Synthesiser(std::move(engine)));
}

Synthesiser::Synthesiser(std::unique_ptr<Engine> engine) : m_engine(std::move(engine)) {}

Synthesiser::~Synthesiser() = default;

bool Synthesiser::ChannelPreset(int channel, int& bank, int& program) const
{
    int soundFont = 0;
    return fluid_synth_get_program(m_engine->synth, channel, &soundFont, &bank, &program) == FLUID_OK;
}

void Synthesiser::ChooseDefaultPreset(int channel)
{
    if (!m_presetChosen.test(channel)) {
        m_presetChosen.set(channel);
        fluid_synth_program_change(m_engine->synth, channel, kDefaultProgram);
    }
}

void Synthesiser::Play(DWORD message)
{
    fluid_synth_t* synth = m_engine->synth;
    const BYTE status = StatusByte(message);
    const int channel = status & 0x0F;
    const int data1 = Data1Byte(message);
    const int data2 = Data2Byte(message);
    if ((status & 0xF0) == kProgramChange) {
        m_presetChosen.set(channel);
    } else if (status < kSystemMessage) {
        ChooseDefaultPreset(channel);
    }
    switch (status & 0xF0) {
    case kNoteOff:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case kNoteOn:
        fluid_synth_noteon(synth, channel, data1, data2);  // velocity 0 is a note-off
        break;
    case kKeyPressure:
        fluid_synth_key_pressure(synth, channel, data1, data2);
        break;
    case kControlChange:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case kProgramChange:
        fluid_synth_program_change(synth, channel, data1);
        break;
    case kChannelPressure:
        fluid_synth_channel_pressure(synth, channel, data1);
        break;
    case kPitchBend:
        fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7));
        break;
    default:
        break;
    }
}

void Synthesiser::PlaySystemExclusive(const std::vector<BYTE>& message)
{
    // FluidSynth takes the bytes between F0 and F7.
    if (message.size() >= 2) {
        fluid_synth_sysex(m_engine->synth, reinterpret_cast<const char*>(message.data()) + 1,
                          static_cast<int>(message.size()) - 2, nullptr, nullptr, nullptr, FALSE);
    }
}

void Synthesiser::ApplyTuning(const KeyTuning& tuning)
{
    std::array<double, KeyTuning::kKeys> pitches;
    std::transform(tuning.cents.begin(), tuning.cents.end(), pitches.begin(),
                   [](double cents) { return cents + kToNearestCent; });
    fluid_synth_activate_key_tuning(m_engine->synth, kTuningBank, kTuningProgram, kTuningName, pitches.data(), FALSE);
    for (int channel = 0; channel < kMidiChannels; ++channel) {
        if (channel != kDrumChannel) {
            fluid_synth_activate_tuning(m_engine->synth, channel, kTuningBank, kTuningProgram, TRUE);
        }
    }
}

void Synthesiser::Silence()
{
    fluid_synth_all_notes_off(m_engine->synth, -1);
    fluid_synth_all_sounds_off(m_engine->synth, -1);
}

void Synthesiser::Render(int frames, float* samples)
{
    fluid_synth_write_float(m_engine->synth, frames, samples, 0, kAudioChannels, samples, 1, kAudioChannels);
    m_limiter.Apply(samples, samples + 1, frames, kAudioChannels);
}

void Synthesiser::Render(int frames, short* samples)
{
    m_floatSamples.resize(static_cast<size_t>(frames) * kAudioChannels);
    Render(frames, m_floatSamples.data());
    std::transform(m_floatSamples.begin(), m_floatSamples.end(), samples, ShortSample);
}

// Rounded half away from zero, as lround rounds, without a call for each sample: in double the
// float and the half add exactly.
short Synthesiser::ShortSample(float sample)
{
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * kShortScale;
    if (std::isnan(scaled)) {
        return 0;
    }
    return static_cast<short>(static_cast<double>(scaled) + (scaled < 0.0f ? -0.5 : 0.5));
}

void Synthesiser::Render(int frames, float* left, float* right)
{
    fluid_synth_write_float(m_engine->synth, frames, left, 0, 1, right, 0, 1);
    m_limiter.Apply(left, right, frames, 1);
}

int Synthesiser::ActiveVoices() const { return fluid_synth_get_active_voice_count(m_engine->synth); }
