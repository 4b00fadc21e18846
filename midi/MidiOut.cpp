#include "midi/MidiOut.h"

HMIDIOUT g_hMidiOut = nullptr;
