#pragma once
// A Standard MIDI File of one track (format 0, one tick a millisecond) written as it grows. What
// is added waits in memory for the next flush. The file is one that a reader takes whole from the
// start on, after each write of a flush too: whatever ends the program between two writes, it
// holds everything up to the last flush at least. A flush that fails is undone, and the file
// keeps what the last one left.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class MidiFile {
public:
    // Empties the file (taking its descriptor) and writes a track of its tempo alone.
    explicit MidiFile(int fd);
    ~MidiFile();
    MidiFile(const MidiFile&) = delete;
    MidiFile& operator=(const MidiFile&) = delete;

    // Adds an event, its bytes as the track holds them after the delta time (a channel message,
    // or a meta event such as a line of text, FF 01 and its length), at a time in milliseconds
    // since the start, none earlier than the one before. From any thread.
    void Add(std::int64_t timeMs, const unsigned char* event, size_t size);
    // Writes what was added since the last flush and makes it last. False when that fails, or
    // when the file has been deleted meanwhile (its descriptor holds the last name's data):
    // what was not written waits for the next flush. One thread at a time, for this and MoveTo.
    bool Flush();
    // Goes on in another file (taking its descriptor): what this one holds is copied there, then
    // what waits is flushed there. False when that fails.
    bool MoveTo(int fd);
    // Why the last flush or move failed.
    std::string Failure() const;

private:
    bool Start();
    bool WriteTrackLength(std::uint32_t trackBytes);
    bool Copy(int fd, size_t from, size_t to, int& error);
    bool Deleted();
    bool Fail(int error);

    int m_fd;
    bool m_started = false;          // the file holds a track
    std::uint32_t m_trackBytes = 0;  // the track's events in the file, its end aside
    int m_error = 0;
    std::mutex m_waitingMutex;  // for what follows
    std::vector<unsigned char> m_waiting;
    std::int64_t m_lastMs = 0;
};

// Appends a number as a MIDI file's variable-length quantity: seven bits a byte, the highest first.
void PutVariableLength(std::vector<unsigned char>& out, std::uint32_t value);
