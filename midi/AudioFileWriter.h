#pragma once
// Plays a synthesiser into a WAV file in real time, on a thread of its own. The header is brought
// up to date after every block, so the file is whole also when the program is killed.
#include <sndfile.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class Synthesiser;

class AudioFileWriter {
public:
    // Null when the file cannot be opened for writing.
    static std::unique_ptr<AudioFileWriter> Start(const std::string& path, Synthesiser& synth);
    ~AudioFileWriter();
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

private:
    AudioFileWriter(SNDFILE* file, Synthesiser& synth);
    void Render();

    SNDFILE* m_file;
    Synthesiser& m_synth;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
