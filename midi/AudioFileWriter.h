#pragma once
// Plays a synthesiser into a WAV file: in real time, on a thread of its own, or in step with the
// program's clock on the caller's thread, for a run on a virtual clock. The header is brought up
// to date after every block, so the file is whole also when the program is killed. A write that
// fails (a full disk) is said at once on stderr and ends the writing; the file keeps what was
// written before it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "midi/AudioOutput.h"

class Synthesiser;
class WaveFile;

// In step, the sound up to each message is rendered before the synthesiser plays it, and the
// sound up to the stop at the stop: the file lasts from the start to the stop on the clock.
enum class AudioFilePace { RealTime, InStep };

class AudioFileWriter final : public AudioOutput {
public:
    // Null when the file cannot be opened for writing, with the reason in why; the run then fails
    // as when the file could not be written whole.
    static std::unique_ptr<AudioFileWriter> Start(const std::string& path, Synthesiser& synth, std::string& why,
                                                  AudioFilePace pace = AudioFilePace::RealTime);
    ~AudioFileWriter() override;
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    // Stops the writing; what the user must be told when the file could not be written whole
    // (said on stderr as well), empty otherwise.
    std::string Stop() override;
    // In step: renders the sound up to the clock's time.
    void Wake() override;

private:
    AudioFileWriter(std::string path, std::unique_ptr<WaveFile> file, Synthesiser& synth, AudioFilePace pace);
    void Render();
    void RenderUpToNow();
    // False, said on stderr, when the write failed.
    bool Write(const short* samples, int frames);

    std::string m_path;
    std::unique_ptr<WaveFile> m_file;
    Synthesiser& m_synth;
    const AudioFilePace m_pace;
    bool m_stopped = false;
    bool m_writeFailed = false;
    std::int64_t m_startMs = 0;     // in step: the clock's time at the first frame
    std::int64_t m_framesDone = 0;  // in step
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
