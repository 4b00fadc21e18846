/*
 * Renders a synthesiser's sound into a WAV file at one of two paces. In step, the calling thread
 * renders whatever the program's clock says is due, on each wake and at the stop; otherwise a
 * thread of its own renders small blocks in real time. Both go through the same write step and
 * render no more once a write has failed. Stopping ends the rendering first, then closes the file,
 * lets go of its path and words the failure, if there was one.
 */
#include "midi/AudioFileWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "base/Clock.h"
#include "files/OutputFile.h"
#include "files/WaveFile.h"
#include "midi/Synthesiser.h"

namespace {

// Small blocks: a message takes effect at the start of the next one (1.3 ms at 48 kHz).
constexpr int kBlockFrames = 64;
// In step, the sound between two messages is rendered in blocks of up to a tenth of a second.
constexpr int kInStepBlockFrames = 4800;
constexpr int kMsPerSecond = 1000;

std::string SecondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

}  // namespace

std::unique_ptr<AudioFileWriter> AudioFileWriter::Start(const std::string& path, Synthesiser& synth, std::string& why,
                                                        AudioFilePace pace)
{
    std::unique_ptr<WaveFile> file =
        WaveFile::Create(path, static_cast<int>(Synthesiser::kSampleRate), Synthesiser::kAudioChannels, why);
    if (file == nullptr) {
        NoteOutputFileFailed();
        return nullptr;
    }
    return std::unique_ptr<AudioFileWriter>(new AudioFileWriter(path, std::move(file), synth, pace));
}

AudioFileWriter::AudioFileWriter(std::string path, std::unique_ptr<WaveFile> file, Synthesiser& synth,
                                 AudioFilePace pace)
    : m_path(std::move(path)), m_file(std::move(file)), m_synth(synth), m_pace(pace)
{
    if (m_pace == AudioFilePace::InStep) {
        m_startMs = AfxClock().NowMs();
    } else {
        // Started in the body, when the members named in the initialiser list are already set for
        // Render to use.
        m_thread = std::thread(&AudioFileWriter::Render, this);
    }
}

AudioFileWriter::~AudioFileWriter() { Stop(); }

// Only the first call does the work and can return a notice; later ones, the destructor's
// included, return empty.
std::string AudioFileWriter::Stop()
{
    if (m_stopped) {
        return {};
    }
    m_stopped = true;
    if (m_pace == AudioFilePace::InStep) {
        RenderUpToNow();
    } else {
        m_stopping = true;
        // The thread must be gone before Finish closes the file it writes to. The join also holds
        // for a thread that ended early on a failed write.
        m_thread.join();
    }
    const bool whole = m_file->Finish();
    // Only after the file is closed, so that the lock covers the last write.
    LetGoOfOutputFile(m_path);
    if (whole) {
        return {};
    }
    // Read after Finish, since making the file last may be the step that failed.
    const std::string why = m_file->Failure();
    NoteOutputFileFailed();
    const std::string notice = "The audio file '" + m_path + "' could not be written whole: " + why +
                               ".\nIt holds the first " + SecondsText(m_file->Seconds()) + " seconds.";
    std::fprintf(stderr, "tovarin: %s\n", notice.c_str());
    return notice;
}

void AudioFileWriter::Wake()
{
    if (m_pace == AudioFilePace::InStep && !m_stopped) {
        RenderUpToNow();
    }
}

void AudioFileWriter::RenderUpToNow()
{
    // Counted from the start, not from the last call, so rounding does not add up. At 48 kHz, 250
    // ms make 12000 frames due, rendered from nothing as blocks of 4800, 4800 and 2400.
    const std::int64_t due =
        (AfxClock().NowMs() - m_startMs) * static_cast<std::int64_t>(Synthesiser::kSampleRate) / kMsPerSecond;
    std::vector<short> samples;
    while (!m_writeFailed && m_framesDone < due) {
        const int frames = static_cast<int>(std::min<std::int64_t>(due - m_framesDone, kInStepBlockFrames));
        samples.resize(static_cast<size_t>(frames) * Synthesiser::kAudioChannels);
        m_synth.Render(frames, samples.data());
        // Stays set, so later wakes render nothing and the message in Write is printed once.
        m_writeFailed = !Write(samples.data(), frames);
        m_framesDone += frames;
    }
}

bool AudioFileWriter::Write(const short* samples, int frames)
{
    if (m_file->Append(samples, frames)) {
        return true;
    }
    std::fprintf(stderr, "tovarin: cannot write the audio file '%s': %s; it keeps the first %s seconds\n",
                 m_path.c_str(), m_file->Failure().c_str(), SecondsText(m_file->Seconds()).c_str());
    return false;
}

// Block after block at the pace of the clock, as a sound card would take them.
void AudioFileWriter::Render()
{
    using Clock = std::chrono::steady_clock;
    const auto blockTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kBlockFrames / Synthesiser::kSampleRate));
    std::vector<short> samples(static_cast<size_t>(kBlockFrames) * Synthesiser::kAudioChannels);
    auto due = Clock::now();
    // Looked at between blocks, so Stop waits for the block in hand.
    while (!m_stopping) {
        m_synth.Render(kBlockFrames, samples.data());
        if (!Write(samples.data(), kBlockFrames)) {
            return;
        }
        // Advanced from the last due time, not from now: after a late block the sleeps shorten or
        // vanish until the file has caught up, and its length keeps to the clock.
        due += blockTime;
        std::this_thread::sleep_until(due);
    }
}
