#include "midi/DeviceList.h"

#include <unistd.h>

#include "midi/BuiltInSynth.h"
#include "midi/MidiOut.h"
#include "midi/SystemPort.h"

namespace {

const char* const kSoundFontSearchPath[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

void LetGoOfHandleInto(const MidiDeviceList& devices)
{
    for (const auto& device : devices) {
        if (g_hMidiOut == device.get()) {
            g_hMidiOut = nullptr;
        }
    }
}

struct DeviceListState {
    // At exit the list goes before the application object, whose view closes the output last:
    // that close must find no handle. The devices then close themselves.
    ~DeviceListState() { LetGoOfHandleInto(devices); }

    MidiDeviceList devices;
    bool set = false;
};

DeviceListState& State()
{
    static DeviceListState state;
    return state;
}

}  // namespace

void MidiSetDevices(std::vector<std::unique_ptr<MidiDevice>> devices)
{
    // The handle must not outlive its device.
    LetGoOfHandleInto(State().devices);
    State().devices = std::move(devices);
    State().set = true;
}

MidiDeviceList& MidiDevices()
{
    DeviceListState& state = State();
    if (!state.set) {
        MidiSetDevices(SystemDevices({}));
    }
    return state.devices;
}

std::string FindSoundFont(const std::string& requested)
{
    if (!requested.empty()) {
        return requested;
    }
    for (const char* path : kSoundFontSearchPath) {
        if (access(path, R_OK) == 0) {
            return path;
        }
    }
    return {};
}

MidiDeviceList SystemDevices(const SystemDeviceOptions& options)
{
    MidiDeviceList devices;
    const std::string soundFont = FindSoundFont(options.soundFont);
    if (!soundFont.empty()) {
        devices.push_back(std::make_unique<BuiltInSynth>(soundFont, options.audioFile));
    }
    for (auto& port : SystemPorts()) {
        devices.push_back(std::move(port));
    }
    return devices;
}
