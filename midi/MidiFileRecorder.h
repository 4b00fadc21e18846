#pragma once
// Wraps the device in use and keeps every message sent to it with its time, to be written as a
// Standard MIDI File (one track, one tick a millisecond) when the output closes. The take goes on
// when the device itself fails to open, and ends silent: a reset or a close records a note-off
// for every note still on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiDevice.h"

class MidiFileRecorder : public MidiDevice {
public:
    MidiFileRecorder(std::unique_ptr<MidiDevice> device, std::string path);
    ~MidiFileRecorder() override;

    std::string Name() const override { return m_device->Name(); }
    bool Open() override;
    void PrepareToOpen() override { m_device->PrepareToOpen(); }
    void Send(DWORD message) override;
    void Reset() override;
    // Closes the device, then writes the file; one that cannot be written is kept elsewhere.
    void Close() override;
    DeviceKind Kind() const override { return m_device->Kind(); }
    bool TakesMessagesWhenSilent() const override { return true; }
    // The device's notice (its audio file's), then the take's.
    std::string TakeCloseNotice() override;

    // The whole file for what has been recorded so far.
    std::vector<unsigned char> FileBytes() const;

private:
    struct Event {
        std::int64_t timeMs;  // since the first open
        DWORD message;
    };

    struct Key {
        BYTE channel;
        BYTE note;
        bool operator==(const Key& other) const { return channel == other.channel && note == other.note; }
    };

    void Record(DWORD message);
    void RecordNotesOff();
    void Write();

    std::unique_ptr<MidiDevice> m_device;
    std::string m_path;
    bool m_deviceOpen = false;
    bool m_started = false;
    bool m_recording = false;
    std::int64_t m_openedMs = 0;  // of the first open
    std::vector<Event> m_events;
    std::vector<Key> m_sounding;  // in the order they began
    std::string m_notice;
};
