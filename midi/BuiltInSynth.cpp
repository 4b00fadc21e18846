#include "midi/BuiltInSynth.h"

#include <filesystem>
#include <iostream>

#include "midi/LibraryLog.h"

namespace {

constexpr int kPlayedChannel = 0;  // the notes, the controls and the voice all go to channel 1

}  // namespace

BuiltInSynth::BuiltInSynth(std::string soundFont, AudioOutputOrder outputs, Loader load)
    : m_soundFont(std::move(soundFont)), m_outputs(std::move(outputs)), m_load(std::move(load))
{
}

BuiltInSynth::~BuiltInSynth() { Close(); }

std::string BuiltInSynth::Name() const
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(m_soundFont, error);
    return "Built-in synthesiser (" + (error ? std::filesystem::path(m_soundFont) : file).filename().string() + ")";
}

std::string BuiltInSynth::PrepareToOpen()
{
    if (m_prepared != nullptr) {
        return {};
    }
    std::string why;
    m_prepared = m_load(m_soundFont, &why);
    if (m_prepared != nullptr) {
        return {};
    }
    return "FluidSynth cannot load the SoundFont '" + m_soundFont + "'" + (why.empty() ? "" : ": " + why);
}

bool BuiltInSynth::Open()
{
    Close();
    // What the start loaded, or a load afresh for a later open.
    if (const std::string why = PrepareToOpen(); !why.empty()) {
        std::cerr << "tovarin: " << why << "\n";
        return false;
    }
    m_synth = std::move(m_prepared);
    if (m_tuning) {
        m_synth->ApplyTuning(*m_tuning);
    }
    {
        const QuietLibraryLogs quiet;  // each output that fails would complain in its own terms
        m_output = StartFirstAudioOutput(m_outputs, *m_synth, std::cerr);
    }
    if (m_output == nullptr) {
        Close();
        return false;
    }
    // Once the output runs: its start quiets the libraries' logs, which would hide the read's errors,
    // and an output that fails need not wait for the read.
    m_channelReading = std::async(std::launch::async, &Synthesiser::ChooseDefaultPreset, m_synth.get(), kPlayedChannel);
    return true;
}

void BuiltInSynth::Send(DWORD message)
{
    // The read holds the synthesiser, which a resumed stream would wait for as it renders.
    FinishReading();
    if (m_output != nullptr) {
        m_output->Wake();
    }
    if (m_synth != nullptr) {
        m_synth->Play(message);
    }
}

void BuiltInSynth::SendSystemExclusive(const std::vector<BYTE>& message)
{
    FinishReading();
    if (m_synth != nullptr) {
        m_synth->PlaySystemExclusive(message);
    }
}

void BuiltInSynth::SetTuning(const KeyTuning& tuning)
{
    m_tuning = tuning;
    FinishReading();
    if (m_synth != nullptr) {
        m_synth->ApplyTuning(tuning);
    }
}

void BuiltInSynth::Reset()
{
    if (m_synth != nullptr) {
        m_synth->Silence();
    }
}

void BuiltInSynth::FinishReading()
{
    if (m_channelReading.valid()) {
        m_channelReading.get();
    }
}

void BuiltInSynth::Close()
{
    FinishReading();
    // The output renders from the synthesiser on a thread of its own: it stops first.
    if (m_output != nullptr) {
        m_notice = m_output->Stop();
        m_output.reset();
    }
    m_synth.reset();
}
