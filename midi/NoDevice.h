#pragma once
// The device of --midi-device none: it opens and plays nothing, for a user whose own synthesiser
// listens on the program's port; the port and the take still get everything.
#include "midi/MidiDevice.h"

class NoDevice final : public MidiDevice {
public:
    std::string Name() const override { return "none"; }
    bool Open() override { return true; }
    void Send(DWORD) override {}
    void Reset() override {}
    void Close() override {}
};
