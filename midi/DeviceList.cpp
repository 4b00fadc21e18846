#include "midi/DeviceList.h"

#include <unistd.h>

#include "midi/BuiltInSynth.h"
#include "midi/MidiOut.h"
#include "midi/SystemPort.h"

namespace {

const char* const kSoundFontSearchPath[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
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

// Constant-initialised, so it outlives every object that closes the output at exit.
std::mutex g_deviceMutex;

struct DeviceListState {
    // At exit the list goes before the application object, whose view closes the output last:
    // that close must find no handle. The devices then close themselves, a recording included,
    // before an interruption may end the process.
    ~DeviceListState()
    {
        std::lock_guard<std::mutex> lock(g_deviceMutex);
        LetGoOfHandleInto(devices);
        devices.clear();
    }

    MidiDeviceList devices;
    bool set = false;
};

DeviceListState& State()
{
    static DeviceListState state;
    return state;
}

}  // namespace

std::mutex& MidiDeviceMutex() { return g_deviceMutex; }

void MidiSetDevices(std::vector<std::unique_ptr<MidiDevice>> devices)
{
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    // The handle must not outlive its device.
    LetGoOfHandleInto(State().devices);
    State().devices = std::move(devices);
    State().set = true;
}

MidiDeviceList& MidiDevices()
{
    DeviceListState& state = State();
    if (!state.set) {
        state.devices = SystemDevices({});
        state.set = true;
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
