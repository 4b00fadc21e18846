/*
 * Passes messages on to a wrapped device while keeping a timed copy, and turns the copy into a
 * MIDI file at each close. Send appends to m_events and keeps m_sounding up to date; Reset and
 * Close use m_sounding to end the notes still on. Close then has FileBytes build the whole file in
 * memory and Write store it. The events survive a close, so a later open and close writes the
 * longer take again.
 */
#include "midi/MidiFileRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "base/Clock.h"
#include "files/OutputFile.h"
#include "midi/ShortMessage.h"

namespace {

// 500 ticks a quarter note at 500000 microseconds a quarter note: a tick is a millisecond.
constexpr int kTicksPerQuarter = 500;
constexpr std::uint32_t kMicrosecondsPerQuarter = 500000;

const char* const kFallbackSuffix = ".mid";

// Where a take that cannot go where it was asked for is kept: the home folder, else the
// temporary folder.
std::vector<std::string> FallbackFolders()
{
    // The order is the order of preference. A folder that cannot be determined is left out, so the
    // list can be empty.
    std::vector<std::string> folders;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.emplace_back(home);
    }
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error) {
        folders.push_back(temporary.string());
    }
    return folders;
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    // The highest byte goes first: 500000 in three bytes becomes 07 A1 20.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    }
}

void PutVariableLength(std::vector<unsigned char>& out, std::uint32_t value)
{
    // Seven bits a group means 32 bits need at most five groups. The do loop makes zero still
    // produce one byte.
    unsigned char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    // Groups were gathered lowest first and go out highest first, with the top bit set on all but
    // the last. For example 200 gives groups 48 and 01 in hexadecimal, written as 81 48.
    while (count > 1) {
        out.push_back(static_cast<unsigned char>(groups[--count] | 0x80));
    }
    out.push_back(groups[0]);
}

void PutChunkHeader(std::vector<unsigned char>& out, const char* id, std::uint32_t length)
{
    // Takes exactly four characters, so the id must have that length; its terminator is not
    // written.
    out.insert(out.end(), id, id + 4);
    PutBigEndian(out, length, 4);
}

}  // namespace

MidiFileRecorder::MidiFileRecorder(std::unique_ptr<MidiDevice> device, std::string path)
    : m_device(std::move(device)), m_path(std::move(path))
{
}

MidiFileRecorder::~MidiFileRecorder()
{
    // Going while open, as at an exit that skipped the view's close: the notes stop first, as
    // any device's do, then the take is written.
    if (m_recording) {
        Reset();
        Close();
    }
}

bool MidiFileRecorder::Open()
{
    // The clock is read only after the device has opened, so a slow load does not become silence
    // at the start of the take.
    m_deviceOpen = m_device->Open();
    // One take a run: opening again goes on with it, so the file at the next close has it all.
    if (!m_started) {
        m_started = true;
        m_openedMs = AfxClock().NowMs();
    }
    m_recording = true;
    return m_deviceOpen;
}

void MidiFileRecorder::Send(DWORD message)
{
    if (m_deviceOpen) {
        m_device->Send(message);
    }
    if (m_recording) {
        Record(message);
    }
}

void MidiFileRecorder::Reset()
{
    m_device->Reset();
    if (m_recording) {
        RecordNotesOff();
    }
}

void MidiFileRecorder::Close()
{
    m_device->Close();
    m_deviceOpen = false;
    if (m_recording) {
        RecordNotesOff();
        // Once this is cleared, another close without an open in between does not write the file
        // again.
        m_recording = false;
        Write();
    }
}

std::string MidiFileRecorder::TakeCloseNotice()
{
    std::string notice = m_device->TakeCloseNotice();
    if (!m_notice.empty()) {
        notice += (notice.empty() ? "" : "\n") + std::move(m_notice);
        // A moved-from string has no guaranteed content, so it is cleared to make sure the notice
        // is given only once.
        m_notice.clear();
    }
    return notice;
}

void MidiFileRecorder::Record(DWORD message)
{
    m_events.push_back({AfxClock().NowMs() - m_openedMs, message});
    const BYTE kind = StatusByte(message) & 0xF0;
    const Key key{static_cast<BYTE>(StatusByte(message) & 0x0F), Data1Byte(message)};
    // A note-on with velocity 0 counts as a note-off, as MIDI defines it. Messages of other kinds
    // are recorded but leave m_sounding alone.
    const bool on = kind == kNoteOn && Data2Byte(message) != 0;
    const bool off = kind == kNoteOff || (kind == kNoteOn && !on);
    const auto found = std::find(m_sounding.begin(), m_sounding.end(), key);
    // A key is listed once however often it is struck, so one note-off removes it and a reset adds
    // a single note-off for it.
    if (on && found == m_sounding.end()) {
        m_sounding.push_back(key);
    } else if (off && found != m_sounding.end()) {
        m_sounding.erase(found);
    }
}

// A reset stops every note on the device; the take says so with note-offs a player understands.
void MidiFileRecorder::RecordNotesOff()
{
    const std::int64_t nowMs = AfxClock().NowMs() - m_openedMs;
    for (const Key& key : m_sounding) {
        m_events.push_back({nowMs, PackShortMessage(static_cast<BYTE>(kNoteOff | key.channel), key.note, 0)});
    }
    // Emptying the list keeps a close that follows a reset from recording the same note-offs
    // twice.
    m_sounding.clear();
}

void MidiFileRecorder::Write()
{
    const std::vector<unsigned char> bytes = FileBytes();
    const std::string why = WriteFileAtomically(m_path, bytes);
    LetGoOfOutputFile(m_path);
    if (why.empty()) {
        return;
    }
    NoteOutputFileFailed();
    // The same bytes are offered to the fallback folders; an empty result means that none took
    // them.
    const std::string kept = WriteUniqueFile(FallbackFolders(), kFallbackSuffix, bytes);
    m_notice = "The recording could not be written to '" + m_path + "': " + why + ".\n" +
               (kept.empty() ? std::string("It could not be kept anywhere else either.")
                             : "It has been kept in '" + kept + "'.");
    std::cerr << "tovarin: " << m_notice << "\n";
}

std::vector<unsigned char> MidiFileRecorder::FileBytes() const
{
    std::vector<unsigned char> track;
    PutVariableLength(track, 0);
    const unsigned char tempo[] = {0xFF, 0x51, 0x03};
    track.insert(track.end(), tempo, tempo + sizeof tempo);
    PutBigEndian(track, kMicrosecondsPerQuarter, 3);
    std::int64_t previousMs = 0;
    for (const Event& event : m_events) {
        // The file stores the time since the previous event: events at 1000 and 1250 ms are
        // written as 1000 and 250 ticks. The first one counts from the first open.
        PutVariableLength(track, static_cast<std::uint32_t>(event.timeMs - previousMs));
        previousMs = event.timeMs;
        const unsigned char bytes[] = {StatusByte(event.message), Data1Byte(event.message), Data2Byte(event.message)};
        // Some messages, such as a program change, have only one data byte, so the unused third
        // byte must not reach the file.
        track.insert(track.end(), bytes, bytes + ShortMessageLength(bytes[0]));
    }
    const unsigned char endOfTrack[] = {0x00, 0xFF, 0x2F, 0x00};
    track.insert(track.end(), endOfTrack, endOfTrack + sizeof endOfTrack);

    std::vector<unsigned char> file;
    // The header's length of 6 covers the three two-byte fields below. The track was built first
    // because its own header needs its final size.
    PutChunkHeader(file, "MThd", 6);
    PutBigEndian(file, 0, 2);  // format 0: one track
    PutBigEndian(file, 1, 2);
    PutBigEndian(file, kTicksPerQuarter, 2);
    PutChunkHeader(file, "MTrk", static_cast<std::uint32_t>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}
