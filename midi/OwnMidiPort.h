#pragma once
// The program's own MIDI output port, which other programs (patchbays, synthesisers, recorders)
// connect to and disconnect from when they like: every message sent to the device goes to it too.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "base/WinTypes.h"

class OwnMidiPort {
public:
    virtual ~OwnMidiPort() = default;
    // On the thread that sends to the device, at once; next to nothing with nobody connected.
    virtual void Send(DWORD message) = 0;
};

// The name every kind of port bears, where the server leaves it free.
extern const char* const kOwnPortName;

struct OwnPortKind {
    const char* name;  // what --midi-port takes
    const char* what;  // how the listing shows it
    // Null when it does not open, said in one line; what it has to tell later it says itself.
    std::unique_ptr<OwnMidiPort> (*open)(std::ostream& said);
    // Empty where it can open; else why not, for the listing.
    std::string (*whyNotHere)();
};

const std::vector<OwnPortKind>& OwnPortKinds();
// Null for a name that is none of them.
const OwnPortKind* FindOwnPortKind(const std::string& name);
