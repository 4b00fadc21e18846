/*
 * Renders a synthesiser block by block on a dedicated thread and appends each block to a WAV file,
 * paced by a steady clock. Start opens the file before any thread exists, so a failed open leaves
 * nothing running. From then on the thread alone uses the file until Stop has joined it, which is
 * why Stop can finish the file and read its failure text without a lock.
 */
#include "midi/AudioFileWriter.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "files/OutputFile.h"
#include "files/WaveFile.h"
#include "midi/Synthesiser.h"

namespace {

// Small blocks: a message takes effect at the start of the next one (1.3 ms at 48 kHz).
constexpr int kBlockFrames = 64;

std::string SecondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

std::unique_ptr<AudioFileWriter> AudioFileWriter::Start(const std::string& path, Synthesiser& synth, std::string& why)
{
    std::unique_ptr<WaveFile> file =
        WaveFile::Create(path, static_cast<int>(Synthesiser::kSampleRate), Synthesiser::kAudioChannels, why);
    if (file == nullptr) {
        NoteOutputFileFailed();
        return nullptr;
    }
    return std::unique_ptr<AudioFileWriter>(new AudioFileWriter(path, std::move(file), synth));
}

// The thread begins Render from the initialiser list, so m_thread must stay the last member
// declared: the path, the file and m_stopping are then set up before Render reads them.
AudioFileWriter::AudioFileWriter(std::string path, std::unique_ptr<WaveFile> file, Synthesiser& synth)
    : m_path(std::move(path)), m_file(std::move(file)), m_synth(synth), m_thread(&AudioFileWriter::Render, this)
{
}

AudioFileWriter::~AudioFileWriter() { Stop(); }

std::string AudioFileWriter::Stop()
{
    // After the first join the thread is no longer joinable, so the destructor's call after an
    // explicit Stop does nothing.
    if (!m_thread.joinable()) {
        return {};
    }
    m_stopping = true;
    m_thread.join();
    const bool whole = m_file->Finish();
    LetGoOfOutputFile(m_path);
    if (whole) {
        return {};
    }
    const std::string why = m_file->Failure();
    NoteOutputFileFailed();
    const std::string notice = "The audio file '" + m_path + "' could not be written whole: " + why +
                               ".\nIt holds the first " + SecondsText(m_file->Seconds()) + " seconds.";
    std::fprintf(stderr, "tovarin: %s\n", notice.c_str());
    return notice;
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
        if (!m_file->Append(samples.data(), kBlockFrames)) {
            std::fprintf(stderr, "tovarin: cannot write the audio file '%s': %s; it keeps the first %s seconds\n",
                         m_path.c_str(), m_file->Failure().c_str(), SecondsText(m_file->Seconds()).c_str());
            return;
        }
        // The deadline advances from the previous deadline, not from the present time, so a late
        // wake-up shortens the next sleeps and delays do not add up.
        due += blockTime;
        std::this_thread::sleep_until(due);
    }
}
