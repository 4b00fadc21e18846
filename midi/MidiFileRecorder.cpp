#include "midi/MidiFileRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "base/Clock.h"
#include "files/MidiFile.h"
#include "files/OutputFile.h"
#include "midi/ShortMessage.h"
#include "midi/TuningMessages.h"

namespace {

constexpr std::chrono::seconds kFlushInterval{1};
const unsigned char kTextEvent[] = {0xFF, 0x01};
const unsigned char kSystemExclusiveEvent = 0xF0;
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

}  // namespace

MidiFileRecorder::MidiFileRecorder(std::unique_ptr<MidiDevice> device, std::string path)
    : m_device(std::move(device)), m_path(std::move(path))
{
}

MidiFileRecorder::~MidiFileRecorder()
{
    // Going while open, as at an exit that skipped the view's close: the notes stop first, as
    // any device's do, then the take is flushed.
    if (m_recording) {
        Reset();
        Close();
    }
    StopFlushing();
}

bool MidiFileRecorder::Open()
{
    m_deviceOpen = m_device->Open();
    // One take a run: opening again goes on with it.
    if (!m_started) {
        m_started = true;
        m_openedMs = AfxClock().NowMs();
        StartTake();
    }
    if (!m_recording && m_file != nullptr && !m_keptNowhere) {
        m_stopFlushing = false;
        m_flusher = std::thread(&MidiFileRecorder::FlushEverySecond, this);
    }
    m_recording = true;
    RecordTuning();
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

void MidiFileRecorder::SetTuning(const KeyTuning& tuning)
{
    m_device->SetTuning(tuning);
    m_tuning = tuning;
    if (m_recording) {
        RecordTuning();
    }
}

void MidiFileRecorder::Reset()
{
    m_device->Reset();
    if (m_recording) {
        RecordNotesOff();
    }
}

void MidiFileRecorder::AddText(const std::string& line)
{
    if (!m_recording || m_file == nullptr || m_keptNowhere) {
        return;
    }
    std::vector<unsigned char> event(std::begin(kTextEvent), std::end(kTextEvent));
    PutVariableLength(event, static_cast<std::uint32_t>(line.size()));
    event.insert(event.end(), line.begin(), line.end());
    m_file->Add(AfxClock().NowMs() - m_openedMs, event.data(), event.size());
}

void MidiFileRecorder::Close()
{
    m_device->Close();
    m_deviceOpen = false;
    if (m_recording) {
        RecordNotesOff();
        m_recording = false;
        StopFlushing();
        Flush();
        LetGoOfOutputFile(m_path);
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

// The named file, emptied only now: the one held since the start, else opened now.
void MidiFileRecorder::StartTake()
{
    std::string why;
    const int fd = OpenOutputFile(m_path, why);
    if (fd < 0) {
        KeepElsewhere(why);
        return;
    }
    m_file = std::make_unique<MidiFile>(fd);
    Flush();
}

void MidiFileRecorder::Record(DWORD message)
{
    const BYTE bytes[] = {StatusByte(message), Data1Byte(message), Data2Byte(message)};
    if (m_file != nullptr && !m_keptNowhere) {
        m_file->Add(AfxClock().NowMs() - m_openedMs, bytes, static_cast<size_t>(ShortMessageLength(bytes[0])));
    }
    const BYTE kind = bytes[0] & 0xF0;
    const Key key{static_cast<BYTE>(bytes[0] & 0x0F), bytes[1]};
    const bool on = kind == kNoteOn && bytes[2] != 0;
    const bool off = kind == kNoteOff || (kind == kNoteOn && !on);
    const auto found = std::find(m_sounding.begin(), m_sounding.end(), key);
    if (on && found == m_sounding.end()) {
        m_sounding.push_back(key);
    } else if (off && found != m_sounding.end()) {
        m_sounding.erase(found);
    }
}

// A reset stops every note on the device; the take says so with note-offs a player understands.
void MidiFileRecorder::RecordNotesOff()
{
    const std::vector<Key> sounding = std::move(m_sounding);
    m_sounding.clear();
    for (const Key& key : sounding) {
        Record(PackShortMessage(static_cast<BYTE>(kNoteOff | key.channel), key.note, 0));
    }
}

// What a system port is sent, the messages in a file's form: F0, the length of the rest, the rest.
void MidiFileRecorder::RecordTuning()
{
    if (m_tuning == m_takeTuning) {
        return;
    }
    m_takeTuning = m_tuning;
    if (m_file != nullptr && !m_keptNowhere) {
        for (const SystemExclusive& message : TuningMessages(m_tuning)) {
            std::vector<unsigned char> event{kSystemExclusiveEvent};
            PutVariableLength(event, static_cast<std::uint32_t>(message.size() - 1));
            event.insert(event.end(), message.begin() + 1, message.end());
            m_file->Add(AfxClock().NowMs() - m_openedMs, event.data(), event.size());
        }
    }
    for (const DWORD message : TuningSelectMessages()) {
        Record(message);
    }
}

void MidiFileRecorder::FlushEverySecond()
{
    std::unique_lock<std::mutex> lock(m_flushMutex);
    while (!m_flushWake.wait_for(lock, kFlushInterval, [this] { return m_stopFlushing; })) {
        Flush();
    }
}

void MidiFileRecorder::StopFlushing()
{
    if (!m_flusher.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(m_flushMutex);
        m_stopFlushing = true;
    }
    m_flushWake.notify_all();
    m_flusher.join();
}

// On the flushing thread, or on the caller's once it has stopped.
void MidiFileRecorder::Flush()
{
    if (m_file != nullptr && !m_keptNowhere && !m_file->Flush()) {
        KeepElsewhere(m_file->Failure());
    }
}

// The file is left as its last flush made it, and the take goes on in a new one; on the thread
// that flushes, which alone replaces the file (at the first open, before that thread starts).
void MidiFileRecorder::KeepElsewhere(const std::string& why)
{
    NoteOutputFileFailed();
    std::string kept;
    const int fd = CreatePrivateFile(FallbackFolders(), kFallbackSuffix, kept);
    bool moved = false;
    if (fd >= 0 && m_file == nullptr) {
        m_file = std::make_unique<MidiFile>(fd);
        moved = m_file->Flush();
    } else if (fd >= 0) {
        moved = m_file->MoveTo(fd);
    }
    m_keptNowhere = !moved;
    m_notice =
        "The recording could not be written to '" + m_path + "': " + why + ".\n" +
        (moved ? "It has been kept in '" + kept + "'." : std::string("It could not be kept anywhere else either."));
    std::cerr << "tovarin: " << m_notice << "\n";
}
