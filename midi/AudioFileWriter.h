#pragma once
// Plays a synthesiser into a WAV file in real time, on a thread of its own. The header is brought
// up to date after every block, so the file is whole also when the program is killed. A write
// that fails (a full disk) is said at once on stderr and ends the writing; the file keeps what
// was written before it.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "midi/AudioOutput.h"

class Synthesiser;
class WaveFile;

class AudioFileWriter final : public AudioOutput {
public:
    // Null when the file cannot be opened for writing, with the reason in why; the run then fails
    // as when the file could not be written whole.
    static std::unique_ptr<AudioFileWriter> Start(const std::string& path, Synthesiser& synth, std::string& why);
    ~AudioFileWriter() override;
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    // Stops the writing; what the user must be told when the file could not be written whole
    // (said on stderr as well), empty otherwise.
    std::string Stop() override;

private:
    AudioFileWriter(std::string path, std::unique_ptr<WaveFile> file, Synthesiser& synth);
    void Render();

    std::string m_path;
    std::unique_ptr<WaveFile> m_file;
    Synthesiser& m_synth;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
