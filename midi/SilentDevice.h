#pragma once
// A device that sounds nothing and touches nothing, for a take made without a synthesiser.
#include "midi/MidiDevice.h"

class SilentDevice : public MidiDevice {
public:
    std::string Name() const override { return "No sound"; }
    bool Open() override { return true; }
    void Send(DWORD) override {}
    void Reset() override {}
    void Close() override {}
};
