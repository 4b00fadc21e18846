#pragma once
// Makes a recording device the only MIDI output the program can open.
#include <memory>
#include <vector>

#include "tests/support/RecordingDevice.h"

inline RecordingDevice* UseRecordingDevice()
{
    auto device = std::make_unique<RecordingDevice>();
    RecordingDevice* recorder = device.get();
    std::vector<std::unique_ptr<MidiDevice>> devices;
    devices.push_back(std::move(device));
    MidiSetDevices(std::move(devices));
    return recorder;
}
