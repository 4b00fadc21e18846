#pragma once
// Wraps the device in use and keeps every message sent to it with its time, to be written as a
// Standard MIDI File (one track, one tick a millisecond) when the output closes.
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
    void Reset() override { m_device->Reset(); }
    // Closes the device, then writes the file.
    void Close() override;

    // The whole file for what has been recorded so far.
    std::vector<unsigned char> FileBytes() const;

private:
    struct Event {
        std::int64_t timeMs;  // since the first open
        DWORD message;
    };

    std::unique_ptr<MidiDevice> m_device;
    std::string m_path;
    bool m_started = false;
    bool m_recording = false;
    std::int64_t m_openedMs = 0;  // of the first open
    std::vector<Event> m_events;
};
