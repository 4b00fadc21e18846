#pragma once
// The list of MIDI output devices in force, and how this machine's list is found.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "midi/AudioOutputOrder.h"
#include "midi/MidiDevice.h"

using MidiDeviceList = std::vector<std::unique_ptr<MidiDevice>>;

// Held while the list, its devices or g_hMidiOut are used: on an interruption a thread of its
// own closes the output (MidiOutShutdown), also while the program is ending. Not across a
// device's open, which may take seconds: the device is handed out once it is open.
std::mutex& MidiDeviceMutex();

// The list set by MidiSetDevices; until one is set, this machine's list with default options.
// Only with MidiDeviceMutex held.
MidiDeviceList& MidiDevices();

struct SystemDeviceOptions {
    std::string soundFont;                          // empty: search the usual places
    std::string audioFile;                          // empty: the built-in synthesiser plays on the sound card
    std::string audioDriver = kDefaultAudioDriver;  // how it reaches the sound card
};

// The SoundFont the built-in synthesiser uses: the requested one when given, otherwise the
// first readable of Debian's General MIDI SoundFonts; empty when none is found.
std::string FindSoundFont(const std::string& requested);

// This machine's devices in list order: the built-in synthesiser when a SoundFont is found,
// then the system's MIDI output ports.
MidiDeviceList SystemDevices(const SystemDeviceOptions& options);

// The device used unless the user names one: the last port that is a synthesiser, else the
// built-in synthesiser, else the last device listed; none when the list is empty.
std::optional<size_t> DefaultDevice(const MidiDeviceList& devices);

// How the listing names a kind of device.
const char* KindName(DeviceKind kind);
