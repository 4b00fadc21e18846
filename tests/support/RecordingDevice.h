/*
 * Exposes what the device received as public fields that tests read directly and may clear between
 * steps. Messages and texts carry times, tunings only their order, while resets and closes are
 * counted.
 */
#pragma once
// A device for tests: keeps every message with its (virtual) time.
#include <cstdint>

#include "midi/MidiDevice.h"

class RecordingDevice : public MidiDevice {
public:
    struct Event {
        std::int64_t timeMs;
        BYTE status;
        BYTE data1;
        BYTE data2;
    };
    explicit RecordingDevice(std::string name = "Recorder", DeviceKind kind = DeviceKind::Port)
        : m_name(std::move(name)), m_kind(kind)
    {
    }
    std::string Name() const override { return m_name; }
    bool Open() override;
    void Send(DWORD message) override;
    void SetTuning(const KeyTuning& tuning) override { tunings.push_back(tuning); }
    void Reset() override;
    void AddText(const std::string& line) override;
    void Close() override;
    DeviceKind Kind() const override { return m_kind; }

    // Read at each Open call, so a test can change it between attempts.
    bool failOpen = false;  // makes Open fail
    bool isOpen = false;
    // Neither a reset nor a close empties the recorded lists.
    int resets = 0;
    int closes = 0;
    std::vector<Event> events;
    struct Text {
        std::int64_t timeMs;
        std::string line;
    };
    std::vector<Text> texts;
    std::vector<KeyTuning> tunings;  // in the order given

private:
    std::string m_name;
    DeviceKind m_kind;
};
