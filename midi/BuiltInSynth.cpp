#include "midi/BuiltInSynth.h"

#include <filesystem>
#include <iostream>

#include "midi/AudioFileWriter.h"
#include "midi/LibraryLog.h"
#include "midi/PulseAudioStream.h"

namespace {

// Plain ALSA where no sound server answers.
const char* const kFallbackDriver = "alsa";

struct AudioBuffering {
    int periodSize;  // frames
    int periods;
};
// A small buffer, for notes that follow the pointer at once (5.3 ms at 48 kHz); a safer one
// (16 ms) where the driver refuses it.
constexpr AudioBuffering kBufferings[] = {{128, 2}, {256, 3}};

constexpr int kPlayedChannel = 0;  // the notes, the controls and the voice all go to channel 1

const char* const kNoSoundOutput =
    "tovarin: no sound output opens; play into a file with --audio-file FILE.wav, or choose a MIDI device with "
    "--midi-device";

}  // namespace

BuiltInSynth::BuiltInSynth(std::string soundFont, std::string audioFile, Loader load)
    : m_soundFont(std::move(soundFont)), m_audioFile(std::move(audioFile)), m_load(std::move(load))
{
}

BuiltInSynth::~BuiltInSynth()
{
    Close();
    // A load still running must not outlive the object.
    if (m_loading.valid()) {
        m_loading.wait();
    }
}

std::string BuiltInSynth::Name() const
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(m_soundFont, error);
    return "Built-in synthesiser (" + (error ? std::filesystem::path(m_soundFont) : file).filename().string() + ")";
}

void BuiltInSynth::PrepareToOpen()
{
    if (!m_loading.valid() && m_synth == nullptr) {
        m_loading = std::async(std::launch::async, m_load, m_soundFont);
    }
}

bool BuiltInSynth::Open()
{
    Close();
    m_synth = m_loading.valid() ? m_loading.get() : m_load(m_soundFont);
    if (m_synth == nullptr) {
        return false;
    }
    if (!(m_audioFile.empty() ? StartSoundCard() : StartFile())) {
        Close();
        return false;
    }
    // Once the output runs: its start quiets the libraries' logs, which would hide the read's errors,
    // and an output that fails need not wait for the read.
    m_channelReading = std::async(std::launch::async, &Synthesiser::ChooseDefaultPreset, m_synth.get(), kPlayedChannel);
    return true;
}

bool BuiltInSynth::StartSoundCard()
{
    const QuietLibraryLogs quiet;  // each driver that fails would complain in its own terms
    m_stream = PulseAudioStream::Start(*m_synth, Synthesiser::kSampleRate);
    if (m_stream != nullptr) {
        return true;
    }
    for (const AudioBuffering& buffering : kBufferings) {
        if (m_synth->StartAudioDriver(kFallbackDriver, buffering.periodSize, buffering.periods)) {
            return true;
        }
    }
    std::cerr << kNoSoundOutput << "\n";
    return false;
}

bool BuiltInSynth::StartFile()
{
    m_fileWriter = AudioFileWriter::Start(m_audioFile, *m_synth);
    return m_fileWriter != nullptr;
}

void BuiltInSynth::Send(DWORD message)
{
    // The read holds the synthesiser, which a resumed stream would wait for as it renders.
    FinishReading();
    if (m_stream != nullptr) {
        m_stream->Wake();
    }
    if (m_synth != nullptr) {
        m_synth->Play(message);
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
    // The stream and the file writer render from the synthesiser on threads of their own: stop
    // them first (the synthesiser stops its own driver).
    m_stream.reset();
    if (m_fileWriter != nullptr) {
        m_notice = m_fileWriter->Stop();
        m_fileWriter.reset();
    }
    m_synth.reset();
}
