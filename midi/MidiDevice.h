#pragma once
// One MIDI output device of the list; the back ends (built-in synthesiser, system ports, the
// recording device of tests) derive from it.
#include <memory>
#include <string>
#include <vector>

#include "base/WinTypes.h"
#include "midi/KeyTuning.h"

// What a device is, for the choice of the default and for the listing.
enum class DeviceKind {
    BuiltInSynthesiser,
    Synthesiser,  // a port that says it sounds notes
    Port,         // any other port: a controller's input, an interface, a sequencer
};

class MidiDevice {
public:
    virtual ~MidiDevice() = default;
    virtual std::string Name() const = 0;
    virtual bool Open() = 0;
    // Does the slow part of opening ahead of Open, at the start, for the device that is going
    // to be opened; empty, or why it will not open (a SoundFont FluidSynth refuses).
    virtual std::string PrepareToOpen() { return {}; }
    // status | data1 << 8 | data2 << 16
    virtual void Send(DWORD message) = 0;
    // A whole system-exclusive message, F0 to F7; a device that has no use for one drops it.
    virtual void SendSystemExclusive(const std::vector<BYTE>&) {}
    // The pitch of every key, from the next open on, or at once on an open device; set once, so
    // nothing is done per note. A device that cannot be tuned ignores it.
    virtual void SetTuning(const KeyTuning&) {}
    virtual void Reset() = 0;  // every sounding note stops
    // A line that tells where the messages after it were played, for a recording to keep; a
    // device that sounds has no use for it.
    virtual void AddText(const std::string& /*line*/) {}
    virtual void Close() = 0;

    virtual DeviceKind Kind() const { return DeviceKind::Port; }
    // A device that keeps what is sent (a recording) takes messages also after its open failed.
    virtual bool TakesMessagesWhenSilent() const { return false; }
    // What the user must be told after a close that lost something, once; empty otherwise.
    virtual std::string TakeCloseNotice() { return {}; }
};

// Replaces the device list (list order); the command line and tests call it before the view opens.
void MidiSetDevices(std::vector<std::unique_ptr<MidiDevice>> devices);
