#include "midi/Synthesiser.h"

#include "midi/ShortMessage.h"

namespace {

constexpr BYTE kProgramChange = 0xC0;
constexpr BYTE kSystemMessage = 0xF0;
// A channel's program until a program change; its bank (the drum bank on channel 10) stays.
constexpr int kDefaultProgram = 0;

}  // namespace

std::unique_ptr<Synthesiser> Synthesiser::Create(const std::string& soundFont)
{
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) {
        return nullptr;
    }
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    // Only the samples of the presets in use are read, when a program selects them: a large
    // SoundFont loads in a fraction of the time and memory.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) {
        delete_fluid_settings(settings);
        return nullptr;
    }
    std::unique_ptr<Synthesiser> synthesiser(new Synthesiser(settings, synth));
    // No preset yet: the drum kit alone would add 10 MiB of FluidR3's samples, for a channel the
    // program never plays on.
    if (fluid_synth_sfload(synth, soundFont.c_str(), 0) == FLUID_FAILED) {
        return nullptr;
    }
    return synthesiser;
}

void Synthesiser::ChooseDefaultPreset(int channel)
{
    if (!m_presetChosen.test(channel)) {
        m_presetChosen.set(channel);
        fluid_synth_program_change(m_synth, channel, kDefaultProgram);
    }
}

Synthesiser::~Synthesiser()
{
    delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

void Synthesiser::Play(DWORD message)
{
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
    case 0x80:
        fluid_synth_noteoff(m_synth, channel, data1);
        break;
    case 0x90:
        fluid_synth_noteon(m_synth, channel, data1, data2);  // velocity 0 is a note-off
        break;
    case 0xA0:
        fluid_synth_key_pressure(m_synth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(m_synth, channel, data1, data2);
        break;
    case kProgramChange:
        fluid_synth_program_change(m_synth, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(m_synth, channel, data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(m_synth, channel, data1 | (data2 << 7));
        break;
    default:
        break;
    }
}

void Synthesiser::Silence()
{
    fluid_synth_all_notes_off(m_synth, -1);
    fluid_synth_all_sounds_off(m_synth, -1);
}
