#include "midi/AudioFileWriter.h"

#include <chrono>
#include <vector>

#include "midi/Synthesiser.h"

namespace {

// Small blocks: a message takes effect at the start of the next one (1.3 ms at 48 kHz).
constexpr int kBlockFrames = 64;

}  // namespace

std::unique_ptr<AudioFileWriter> AudioFileWriter::Start(const std::string& path, Synthesiser& synth)
{
    SF_INFO format{};
    format.samplerate = static_cast<int>(Synthesiser::kSampleRate);
    format.channels = Synthesiser::kAudioChannels;
    format.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
    if (file == nullptr) {
        return nullptr;
    }
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    return std::unique_ptr<AudioFileWriter>(new AudioFileWriter(file, synth));
}

AudioFileWriter::AudioFileWriter(SNDFILE* file, Synthesiser& synth)
    : m_file(file), m_synth(synth), m_thread(&AudioFileWriter::Render, this)
{
}

AudioFileWriter::~AudioFileWriter()
{
    m_stopping = true;
    m_thread.join();
    sf_close(m_file);
}

// Block after block at the pace of the clock, as a sound card would take them.
void AudioFileWriter::Render()
{
    using Clock = std::chrono::steady_clock;
    const auto blockTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kBlockFrames / Synthesiser::kSampleRate));
    std::vector<short> samples(static_cast<size_t>(kBlockFrames) * Synthesiser::kAudioChannels);
    auto due = Clock::now();
    while (!m_stopping) {
        m_synth.Render(kBlockFrames, samples.data());
        sf_writef_short(m_file, samples.data(), kBlockFrames);
        due += blockTime;
        std::this_thread::sleep_until(due);
    }
}
