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
constexpr off_t kTrackLengthAt = 18;
const unsigned char kTempo[] = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
const unsigned char kEndOfTrack[] = {0x00, 0xFF, 0x2F, 0x00};
// New events first wait in a chunk of their own after the track, which readers pass over. Its
// name begins with 0x7D, the maker number for no maker, as it becomes the data of a
// sequencer-specific event in place of the old end of track: FF 2F 00 turns into FF 7F 08.
const unsigned char kWaitingChunk[] = {0x7D, 'T', 'o', 'v'};
constexpr size_t kChunkHeaderBytes = 8;
constexpr off_t kEndOfTrackTypeAt = 2;  // in the end of track
const unsigned char kHoldsChunkHeader[] = {0x7F, kChunkHeaderBytes};
constexpr size_t kCopyBlockBytes = 64 * 1024;

bool Sync(int fd, int& error)
{
    if (fdatasync(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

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
    } else {
        Start();
    }
}

MidiFile::~MidiFile() { close(m_fd); }

void MidiFile::Add(std::int64_t timeMs, const unsigned char* event, size_t size)
{
    const std::lock_guard<std::mutex> guard(m_waitingMutex);
    PutVariableLength(m_waiting, static_cast<std::uint32_t>(timeMs - m_lastMs));
    m_lastMs = timeMs;
    m_waiting.insert(m_waiting.end(), event, event + size);
}

// The file at every step is one a reader takes whole: the new events wait in their chunk after
// the track; made to last, the track's length takes the chunk in, after its old end; made to
// last again (a power cut keeps no order of its own), the old end becomes an event that holds
// the chunk's header, and the track plays on into the new events.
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
    std::vector<unsigned char> chunk(kWaitingChunk, kWaitingChunk + sizeof kWaitingChunk);
    chunk.resize(kChunkHeaderBytes);
    PutBigEndian(chunk.data() + sizeof kWaitingChunk, static_cast<std::uint32_t>(events + sizeof kEndOfTrack), 4);
    chunk.insert(chunk.end(), block.begin(), block.end());
    chunk.insert(chunk.end(), kEndOfTrack, kEndOfTrack + sizeof kEndOfTrack);
    const off_t endOfTrack = static_cast<off_t>(kHeaderBytes + m_trackBytes);
    const off_t end = endOfTrack + static_cast<off_t>(sizeof kEndOfTrack);
    const std::uint32_t grown =
        m_trackBytes + static_cast<std::uint32_t>(sizeof kEndOfTrack + kChunkHeaderBytes + events);
    const bool written = m_error != ENOENT && (m_started || Start()) && WriteAll(m_fd, chunk.data(), chunk.size(), end) &&
                         fdatasync(m_fd) == 0 && WriteTrackLength(grown) && fdatasync(m_fd) == 0 &&
                         WriteAll(m_fd, kHoldsChunkHeader, sizeof kHoldsChunkHeader, endOfTrack + kEndOfTrackTypeAt);
    if (written) {
        m_trackBytes = grown;
        m_error = 0;
        return !Deleted();
    }
    const int error = m_error == ENOENT ? ENOENT : errno;
    // Undone: the track's length as it was, on the disk before the chunk goes (else a power cut
    // could keep a length past the end); what was not written waits, before what has been added
    // since.
    if (m_started && (!WriteTrackLength(m_trackBytes) || fdatasync(m_fd) != 0 || ftruncate(m_fd, end) != 0)) {
        // A file that cannot even be mended keeps what it has; the error said is the first.
    }
    const std::lock_guard<std::mutex> guard(m_waitingMutex);
    m_waiting.insert(m_waiting.begin(), block.begin(), block.end());
    return Fail(error);
}

bool MidiFile::MoveTo(int fd)
{
    // The track before the header, so that the new file is no take until it is a whole one.
    const size_t size = m_started ? kHeaderBytes + m_trackBytes + sizeof kEndOfTrack : 0;
    int error = 0;
    const bool copied = Copy(fd, kHeaderBytes, size, error) && Sync(fd, error) &&
                        Copy(fd, 0, std::min(size, kHeaderBytes), error);
    if (!copied) {
        close(fd);
        return Fail(error);
    }
    close(m_fd);
    m_fd = fd;
    m_error = 0;
    return Flush();
}

std::string MidiFile::Failure() const { return m_error != 0 ? std::strerror(m_error) : std::string(); }

// A track of its tempo and its end alone, in one write.
bool MidiFile::Start()
{
    unsigned char start[kHeaderBytes + sizeof kTempo + sizeof kEndOfTrack];
    std::memcpy(start, "MThd", 4);
    PutBigEndian(start + 4, 6, 4);
    PutBigEndian(start + 8, 0, 2);  // format 0: one track
    PutBigEndian(start + 10, 1, 2);
    PutBigEndian(start + 12, kTicksPerQuarter, 2);
    std::memcpy(start + 14, "MTrk", 4);
    PutBigEndian(start + kTrackLengthAt, sizeof kTempo + sizeof kEndOfTrack, 4);
    std::memcpy(start + kHeaderBytes, kTempo, sizeof kTempo);
    std::memcpy(start + kHeaderBytes + sizeof kTempo, kEndOfTrack, sizeof kEndOfTrack);
    if (!WriteAll(m_fd, start, sizeof start, 0)) {
        m_error = errno;
        return false;
    }
    m_trackBytes = sizeof kTempo;
    m_started = true;
    return true;
}

bool MidiFile::WriteTrackLength(std::uint32_t trackBytes)
{
    unsigned char length[4];
    PutBigEndian(length, trackBytes + static_cast<std::uint32_t>(sizeof kEndOfTrack), 4);
    return WriteAll(m_fd, length, sizeof length, kTrackLengthAt);
}

// Bytes [from, to) of this file into the other, at the same place.
bool MidiFile::Copy(int fd, size_t from, size_t to, int& error)
{
    std::vector<unsigned char> block(kCopyBlockBytes);
    for (size_t at = from; at < to;) {
        const ssize_t got = pread(m_fd, block.data(), std::min(block.size(), to - at), static_cast<off_t>(at));
        if (got <= 0 || !WriteAll(fd, block.data(), static_cast<size_t>(got), static_cast<off_t>(at))) {
            error = got == 0 ? EIO : errno;
            return false;
        }
        at += static_cast<size_t>(got);
    }
    return true;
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
