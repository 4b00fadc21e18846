/*
 * Keeps the process-wide list of output devices, fills it with the system's devices on first use
 * if none was set, and picks the default device. The list and g_hMidiOut, which can point at one
 * of its devices, are guarded by one mutex. MidiSetDevices locks it itself, while MidiDevices
 * relies on the caller's lock. Before a stored list is replaced or cleared, a handle into it is
 * reset.
 */
#include "midi/DeviceList.h"

#include <unistd.h>

#include <algorithm>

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

struct KindNameEntry {
    DeviceKind kind;
    const char* name;
};
constexpr KindNameEntry kKindNames[] = {
    {DeviceKind::BuiltInSynthesiser, "built-in synthesiser"},
    {DeviceKind::Synthesiser, "synthesiser"},
    {DeviceKind::Port, "MIDI port"},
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
    // The mutex is not recursive, so a caller must not hold it already. The replaced devices are
    // destroyed under this lock too.
    std::lock_guard<std::mutex> lock(g_deviceMutex);
    // The handle must not outlive its device.
    LetGoOfHandleInto(State().devices);
    State().devices = std::move(devices);
    State().set = true;
}

MidiDeviceList& MidiDevices()
{
    DeviceListState& state = State();
    // The flag, not an empty list, tells whether a list was set: one set as empty stays empty
    // instead of being filled with the system's devices.
    if (!state.set) {
        state.devices = SystemDevices({});
        state.set = true;
    }
    return state.devices;
}

std::string FindSoundFont(const std::string& requested)
{
    // A requested path is returned unchecked, so an unreadable one is not silently swapped for a
    // font from the search path.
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
        devices.push_back(
            std::make_unique<BuiltInSynth>(soundFont, AudioOutputsFor(options.audioDriver, options.audioFile)));
    }
    for (auto& port : SystemPorts()) {
        devices.push_back(std::move(port));
    }
    return devices;
}

std::optional<size_t> DefaultDevice(const MidiDeviceList& devices)
{
    const auto isKind = [](DeviceKind kind) {
        return [kind](const std::unique_ptr<MidiDevice>& device) { return device->Kind() == kind; };
    };
    const auto synthesiser = std::find_if(devices.rbegin(), devices.rend(), isKind(DeviceKind::Synthesiser));
    if (synthesiser != devices.rend()) {
        // Turns the reverse position into an index: with four devices and the synthesiser at index
        // 2, the search stops one step after rbegin, rend is 3 steps further, and 3 - 1 gives 2.
        return static_cast<size_t>(devices.rend() - synthesiser - 1);
    }
    const auto builtIn = std::find_if(devices.begin(), devices.end(), isKind(DeviceKind::BuiltInSynthesiser));
    if (builtIn != devices.end()) {
        return static_cast<size_t>(builtIn - devices.begin());
    }
    if (devices.empty()) {
        return std::nullopt;
    }
    return devices.size() - 1;
}

const char* KindName(DeviceKind kind)
{
    for (const KindNameEntry& entry : kKindNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return "";
}
