#pragma once
// Wraps the device in use and writes every message sent to it, with its time, into a Standard
// MIDI File (one track, one tick a millisecond) as the take goes: from the first open into the
// named file itself, flushed about once a second on a thread of its own, so that a file ended by
// anything, a SIGKILL too, is complete up to its last flush. A file that cannot be written (or
// that is deleted) while the take goes on is left as its last flush made it, and the take goes on
// in a fallback file, said at once. The take goes on when the device itself fails to open, and
// ends silent: a reset or a close records a note-off for every note still on. It carries the
// tuning as a system port is sent it, from its start and at each change, so that it sounds the
// same on a synthesiser that takes the tuning messages.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/MidiDevice.h"

class MidiFile;

class MidiFileRecorder : public MidiDevice {
public:
    MidiFileRecorder(std::unique_ptr<MidiDevice> device, std::string path);
    ~MidiFileRecorder() override;

    std::string Name() const override { return m_device->Name(); }
    bool Open() override;
    std::string PrepareToOpen() override { return m_device->PrepareToOpen(); }
    void Send(DWORD message) override;
    // Passed on, and kept in the take from its open on.
    void SetTuning(const KeyTuning& tuning) override;
    void Reset() override;
    // Kept as a text event at its time.
    void AddText(const std::string& line) override;
    // Closes the device, then flushes the take, which a later open goes on with.
    void Close() override;
    DeviceKind Kind() const override { return m_device->Kind(); }
    bool TakesMessagesWhenSilent() const override { return true; }
    // The device's notice (its audio file's), then the take's.
    std::string TakeCloseNotice() override;

private:
    struct Key {
        BYTE channel;
        BYTE note;
        bool operator==(const Key& other) const { return channel == other.channel && note == other.note; }
    };

    void StartTake();
    void Record(DWORD message);
    void RecordNotesOff();
    void RecordTuning();
    void FlushEverySecond();
    void StopFlushing();
    void Flush();
    void KeepElsewhere(const std::string& why);

    std::unique_ptr<MidiDevice> m_device;
    std::string m_path;
    bool m_deviceOpen = false;
    bool m_started = false;
    bool m_recording = false;
    std::int64_t m_openedMs = 0;  // of the first open
    std::unique_ptr<MidiFile> m_file;
    std::atomic<bool> m_keptNowhere{false};  // neither in the file nor in a fallback
    std::vector<Key> m_sounding;             // in the order they began
    std::string m_notice;                    // written by whichever thread flushes, read after the close
    // The tuning in force, and the one the take holds so far.
    KeyTuning m_tuning = KeyTuning::EqualTemperament();
    KeyTuning m_takeTuning = KeyTuning::EqualTemperament();

    std::mutex m_flushMutex;  // for what follows
    std::condition_variable m_flushWake;
    bool m_stopFlushing = false;
    std::thread m_flusher;
};
