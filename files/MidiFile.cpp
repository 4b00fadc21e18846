#include "files/MidiFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/WriteAll.h"

namespace {

// 500 ticks a quarter note at 500000 microseconds a quarter note: a tick is a millisecond.
constexpr std::uint32_t kTicksPerQuarter = 500;
constexpr std::uint32_t kMicrosecondsPerQuarter = 500000;
constexpr size_t kHeaderBytes = 14 + 8;  // the header chunk and the track chunk's own header
const unsigned char kTempo[] = {0xFF, 0x51, 0x03};
const unsigned char kEndOfTrack[] = {0x00, 0xFF, 0x2F, 0x00};
constexpr size_t kCopyBlockBytes = 64 * 1024;

void PutBigEndian(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<unsigned char>((value >> (8 * (bytes - 1 - i))) & 0xFF);
    }
}

}  // namespace

void PutVariableLength(std::vector<unsigned char>& out, std::uint32_t value)
{
    unsigned char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) {
        out.push_back(static_cast<unsigned char>(groups[--count] | 0x80));
    }
    out.push_back(groups[0]);
}

MidiFile::MidiFile(int fd) : m_fd(fd)
{
    if (ftruncate(m_fd, 0) != 0) {
        m_error = errno;
    }
    unsigned char tempo[3];
    PutBigEndian(tempo, kMicrosecondsPerQuarter, 3);
    m_waiting.push_back(0);
    m_waiting.insert(m_waiting.end(), kTempo, kTempo + sizeof kTempo);
    m_waiting.insert(m_waiting.end(), tempo, tempo + sizeof tempo);
}

MidiFile::~MidiFile() { close(m_fd); }

void MidiFile::Add(std::int64_t timeMs, const unsigned char* event, size_t size)
{
    const std::lock_guard<std::mutex> guard(m_waitingMutex);
    PutVariableLength(m_waiting, static_cast<std::uint32_t>(timeMs - m_lastMs));
    m_lastMs = timeMs;
    m_waiting.insert(m_waiting.end(), event, event + size);
}

bool MidiFile::Flush()
{
    std::vector<unsigned char> block;
    {
        const std::lock_guard<std::mutex> guard(m_waitingMutex);
        block.swap(m_waiting);
    }
    if (block.empty() && m_error == 0) {
        return !Deleted();  // nothing to write
    }
    const size_t events = block.size();
    block.insert(block.end(), kEndOfTrack, kEndOfTrack + sizeof kEndOfTrack);
    const off_t end = static_cast<off_t>(kHeaderBytes + m_trackBytes);
    if (m_error != ENOENT && WriteAll(m_fd, block.data(), block.size(), end)) {
        m_trackBytes += static_cast<std::uint32_t>(events);
        if (WriteHeader() && fdatasync(m_fd) == 0) {
            m_error = 0;
            return !Deleted();
        }
        m_trackBytes -= static_cast<std::uint32_t>(events);
    }
    const int error = m_error == ENOENT ? ENOENT : errno;
    // Undone: the end of track back where it was, the header as it was; what was not written
    // waits, before what has been added since.
    if (!WriteAll(m_fd, kEndOfTrack, sizeof kEndOfTrack, end) || !WriteHeader() ||
        ftruncate(m_fd, end + static_cast<off_t>(sizeof kEndOfTrack)) != 0) {
        // A file that cannot even be mended keeps what it has; the error said is the first.
    }
    block.resize(events);
    const std::lock_guard<std::mutex> guard(m_waitingMutex);
    m_waiting.insert(m_waiting.begin(), block.begin(), block.end());
    return Fail(error);
}

bool MidiFile::MoveTo(int fd)
{
    const size_t size = kHeaderBytes + m_trackBytes + sizeof kEndOfTrack;
    std::vector<unsigned char> block(kCopyBlockBytes);
    for (size_t at = 0; at < size;) {
        const ssize_t got = pread(m_fd, block.data(), std::min(block.size(), size - at), static_cast<off_t>(at));
        if (got <= 0 || !WriteAll(fd, block.data(), static_cast<size_t>(got), static_cast<off_t>(at))) {
            const int error = got == 0 ? EIO : errno;
            close(fd);
            return Fail(error);
        }
        at += static_cast<size_t>(got);
    }
    close(m_fd);
    m_fd = fd;
    m_error = 0;
    return Flush();
}

std::string MidiFile::Failure() const { return m_error != 0 ? std::strerror(m_error) : std::string(); }

bool MidiFile::WriteHeader()
{
    unsigned char header[kHeaderBytes];
    std::memcpy(header, "MThd", 4);
    PutBigEndian(header + 4, 6, 4);
    PutBigEndian(header + 8, 0, 2);  // format 0: one track
    PutBigEndian(header + 10, 1, 2);
    PutBigEndian(header + 12, kTicksPerQuarter, 2);
    std::memcpy(header + 14, "MTrk", 4);
    PutBigEndian(header + 18, m_trackBytes + static_cast<std::uint32_t>(sizeof kEndOfTrack), 4);
    return WriteAll(m_fd, header, sizeof header, 0);
}

// Its data is still in the descriptor, for MoveTo.
bool MidiFile::Deleted()
{
    struct stat info {};
    if (fstat(m_fd, &info) == 0 && info.st_nlink == 0) {
        m_error = ENOENT;
    }
    return m_error == ENOENT;
}

bool MidiFile::Fail(int error)
{
    m_error = error;
    return false;
}
