/*
 * Writes 16-bit samples behind a 44-byte header that is rewritten after each block. A block's data
 * goes in at an offset worked out from the frames counted so far, then the header, and only then
 * does the count advance, so a failure on the way can cut the file back to the old count. The
 * first error sticks: further blocks are refused, and finishing still closes the file but reports
 * that error.
 */
#include "files/WaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "files/OutputFile.h"
#include "files/WriteAll.h"

namespace {

constexpr int kBytesPerSample = 2;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint32_t kFormatChunkBytes = 16;
constexpr std::uint32_t kChunkHeaderBytes = 8;
constexpr std::uint32_t kHeaderBytes = 44;
// The RIFF chunk's size, which counts all but its own header, has 32 bits.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - (kHeaderBytes - kChunkHeaderBytes);

// The lowest byte goes first whatever the machine's own order: 48000 (0xBB80) in two bytes becomes
// 80 BB.
void PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

std::unique_ptr<WaveFile> WaveFile::Create(const std::string& path, int sampleRate, int channels, std::string& why)
{
    // The file held since the start, or one opened now under the link rule; emptied only now.
    const int fd = OpenOutputFile(path, why);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, 0) != 0) {
        why = std::strerror(errno);
        close(fd);
        return nullptr;
    }
    // From here the object owns the descriptor and closes it; the returns above had to do so
    // themselves.
    std::unique_ptr<WaveFile> file(new WaveFile(fd, sampleRate, channels));
    // A failure here still gives an object rather than null: the error is kept in it, so Append
    // refuses and Finish returns false.
    if (file->WriteHeader(0)) {
        file->m_headerWritten = true;
    } else {
        file->Fail(errno);
    }
    return file;
}

WaveFile::WaveFile(int fd, int sampleRate, int channels) : m_fd(fd), m_sampleRate(sampleRate), m_channels(channels) {}

WaveFile::~WaveFile()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool WaveFile::Append(const short* samples, int frames)
{
    if (m_error != 0) {
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(m_channels) * kBytesPerSample;
    const size_t size = static_cast<size_t>(frames) * frameBytes;
    // Checked before anything is written, so a block that does not fit leaves the file as it was.
    // In stereo a frame is 4 bytes, and the limit of 4294967259 bytes allows 1073741814 whole
    // frames.
    if (m_frames * frameBytes + size > kMaxDataBytes) {
        Fail(EFBIG);
        return false;
    }
    m_bytes.resize(size);
    for (size_t i = 0; i < size / kBytesPerSample; ++i) {
        PutLittleEndian(&m_bytes[i * kBytesPerSample], static_cast<std::uint16_t>(samples[i]), kBytesPerSample);
    }
    // After 64 stereo frames the next block starts at 44 + 256 = 300.
    const off_t end = kHeaderBytes + static_cast<off_t>(m_frames * frameBytes);
    // Data first, header second: the header must not count frames that are not there yet. The
    // frame count is still the old one when Fail runs, which is how it knows where to cut.
    if (!WriteAll(m_fd, m_bytes.data(), size, end) || !WriteHeader(m_frames + static_cast<std::uint32_t>(frames))) {
        Fail(errno);
        return false;
    }
    m_frames += static_cast<std::uint32_t>(frames);
    return true;
}

bool WaveFile::Finish()
{
    const int error = SyncAndClose(m_fd);
    // Cleared whatever the result, so that the destructor does not close the number a second time.
    m_fd = -1;
    if (m_error == 0) {
        m_error = error;
    }
    return m_error == 0;
}

std::string WaveFile::Failure() const { return m_error != 0 ? std::strerror(m_error) : std::string(); }

double WaveFile::Seconds() const { return static_cast<double>(m_frames) / m_sampleRate; }

bool WaveFile::WriteHeader(std::uint32_t frames)
{
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(m_channels) * kBytesPerSample;
    const std::uint32_t dataBytes = frames * blockAlign;
    unsigned char header[kHeaderBytes];
    std::memcpy(header, "RIFF", 4);
    // For 64 stereo frames this is 36 + 256 = 292, the file's 300 bytes less the 8 of the RIFF
    // header.
    PutLittleEndian(header + 4, kHeaderBytes - kChunkHeaderBytes + dataBytes, 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutLittleEndian(header + 16, kFormatChunkBytes, 4);
    PutLittleEndian(header + 20, kPcmFormat, 2);
    PutLittleEndian(header + 22, static_cast<std::uint32_t>(m_channels), 2);
    PutLittleEndian(header + 24, static_cast<std::uint32_t>(m_sampleRate), 4);
    // Bytes per second: 48000 frames of 4 bytes make 192000.
    PutLittleEndian(header + 28, static_cast<std::uint32_t>(m_sampleRate) * blockAlign, 4);
    PutLittleEndian(header + 32, blockAlign, 2);
    PutLittleEndian(header + 34, 8 * kBytesPerSample, 2);
    std::memcpy(header + 36, "data", 4);
    PutLittleEndian(header + 40, dataBytes, 4);
    return WriteAll(m_fd, header, sizeof header, 0);
}

// What a failed write added goes again, so that the header describes the file; a file whose
// header never got written holds nothing.
void WaveFile::Fail(int error)
{
    m_error = error;
    const off_t whole =
        m_headerWritten ? kHeaderBytes + static_cast<off_t>(m_frames) * m_channels * kBytesPerSample : 0;
    if (ftruncate(m_fd, whole) != 0) {
        // A device or a file that cannot shrink keeps what it has; the error said is the first.
    }
}
