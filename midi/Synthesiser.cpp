#include "midi/Synthesiser.h"

#include <fluidsynth.h>

#include "midi/LibraryLog.h"
#include "midi/ShortMessage.h"

namespace {

constexpr BYTE kSystemMessage = 0xF0;
// A channel's program until a program change; its bank (the drum bank on channel 10) stays.
constexpr int kDefaultProgram = 0;

}  // namespace

struct Synthesiser::Engine {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    ~Engine()
    {
        // The driver renders from the synthesiser on a thread of its own: it goes first.
        if (driver != nullptr) {
            delete_fluid_audio_driver(driver);
        }
        if (synth != nullptr) {
            delete_fluid_synth(synth);
        }
        if (settings != nullptr) {
            delete_fluid_settings(settings);
        }
    }
};

std::unique_ptr<Synthesiser> Synthesiser::Create(const std::string& soundFont)
{
    auto engine = std::make_unique<Engine>();
    engine->settings = new_fluid_settings();
    if (engine->settings == nullptr) {
        return nullptr;
    }
    fluid_settings_setnum(engine->settings, "synth.sample-rate", kSampleRate);
    // Only the samples of the presets in use are read, when a program selects them: a large
    // SoundFont loads in a fraction of the time and memory.
    fluid_settings_setint(engine->settings, "synth.dynamic-sample-loading", 1);
    engine->synth = new_fluid_synth(engine->settings);
    // No preset yet: the drum kit alone would add 10 MiB of FluidR3's samples, for a channel the
    // program never plays on.
    if (engine->synth == nullptr || fluid_synth_sfload(engine->synth, soundFont.c_str(), 0) == FLUID_FAILED) {
        return nullptr;
    }
    return std::unique_ptr<Synthesiser>(new Synthesiser(std::move(engine)));
}

bool Synthesiser::IsSoundFont(const std::string& path)
{
    const QuietLibraryLogs quiet;  // the caller says what is wrong with the file
    return fluid_is_soundfont(path.c_str());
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

void Synthesiser::Silence()
{
    fluid_synth_all_notes_off(m_engine->synth, -1);
    fluid_synth_all_sounds_off(m_engine->synth, -1);
}

void Synthesiser::Render(int frames, float* samples)
{
    fluid_synth_write_float(m_engine->synth, frames, samples, 0, kAudioChannels, samples, 1, kAudioChannels);
}

void Synthesiser::Render(int frames, short* samples)
{
    fluid_synth_write_s16(m_engine->synth, frames, samples, 0, kAudioChannels, samples, 1, kAudioChannels);
}

int Synthesiser::ActiveVoices() const { return fluid_synth_get_active_voice_count(m_engine->synth); }

bool Synthesiser::StartAudioDriver(const char* driver, int periodSize, int periods)
{
    fluid_settings_setstr(m_engine->settings, "audio.driver", driver);
    fluid_settings_setint(m_engine->settings, "audio.period-size", periodSize);
    fluid_settings_setint(m_engine->settings, "audio.periods", periods);
    m_engine->driver = new_fluid_audio_driver(m_engine->settings, m_engine->synth);
    return m_engine->driver != nullptr;
}
