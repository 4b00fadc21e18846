#pragma once
// A 16-bit PCM WAV file written as it grows. After every block its header describes exactly the
// whole frames in the file, so the file is complete at any moment; a write that fails (a full
// disk) is undone, and the file keeps what it held before it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WaveFile {
public:
    // Creates the file, or empties an existing one, and writes its header. Null when the file
    // cannot be opened (a link the link rule refuses, a pipe or a device put in its place since
    // the start-up check), with the reason in why; a header that cannot be written is a failure.
    static std::unique_ptr<WaveFile> Create(const std::string& path, int sampleRate, int channels, std::string& why);
    ~WaveFile();
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Appends frames of interleaved samples; false, with nothing written, once a write has failed.
    bool Append(const short* samples, int frames);
    // Makes the file last and closes it; false when that or a write before it failed.
    bool Finish();
    // Why a write failed, empty while none has.
    std::string Failure() const;
    double Seconds() const;

private:
    WaveFile(int fd, int sampleRate, int channels);
    bool WriteHeader(std::uint32_t frames);
    void Fail(int error);

    int m_fd;
    int m_sampleRate;
    int m_channels;
    bool m_headerWritten = false;
    std::uint32_t m_frames = 0;
    int m_error = 0;
    std::vector<unsigned char> m_bytes;  // a block, little-endian
};
