#pragma once
// One MIDI output device of the list; the back ends (built-in synthesiser, system ports, the
// recording device of tests) derive from it.
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class MidiDevice {
public:
    virtual ~MidiDevice() = default;
    virtual std::string Name() const = 0;
    virtual bool Open() = 0;
    // Starts the slow part of opening ahead of Open, on a thread of its own, for the device
    // that is going to be opened.
    virtual void PrepareToOpen() {}
    // status | data1 << 8 | data2 << 16
    virtual void Send(DWORD message) = 0;
    virtual void Reset() = 0;  // every sounding note stops
    virtual void Close() = 0;
};

// Replaces the device list (list order); the command line and tests call it before the view opens.
void MidiSetDevices(std::vector<std::unique_ptr<MidiDevice>> devices);
