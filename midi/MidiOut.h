#pragma once
// The MIDI output service under the names the program uses: a list of output devices, open by
// index, short messages packed status | data1 << 8 | data2 << 16, reset, close.
#include <string>

#include "base/WinTypes.h"
#include "midi/KeyTuning.h"

class MidiDevice;
using HMIDIOUT = MidiDevice*;

constexpr UINT MMSYSERR_NOERROR = 0;
constexpr UINT MMSYSERR_ERROR = 1;
constexpr UINT MMSYSERR_BADDEVICEID = 2;
constexpr UINT MMSYSERR_INVALHANDLE = 5;
constexpr DWORD CALLBACK_NULL = 0;

// The one output of the process: null until an open succeeds; keeps its value after the close.
extern HMIDIOUT g_hMidiOut;

UINT midiOutGetNumDevs();
UINT midiOutOpen(HMIDIOUT* phmo, UINT uDeviceID, DWORD_PTR dwCallback, DWORD_PTR dwInstance, DWORD fdwOpen);
UINT midiOutShortMsg(HMIDIOUT hmo, DWORD dwMsg);
UINT midiOutReset(HMIDIOUT hmo);
// A line of text for the take: a recording keeps it as a text event, any other device ignores it.
UINT midiOutText(HMIDIOUT hmo, const std::string& line);
// Tunes the open output from now on, as --tuning tunes each device at the start; the device keeps
// the tuning for its later opens. Set once, nothing per note.
UINT midiOutSetTuning(HMIDIOUT hmo, const KeyTuning& tuning);
// What the device had to tell about its close (where a take that could not be written was kept)
// goes to closeNotice, empty when nothing, for the caller to show.
UINT midiOutClose(HMIDIOUT hmo, std::string* closeNotice = nullptr);

// Stops every note and closes the open output; safe from any thread. Sends after it do nothing.
void MidiOutShutdown();
