#pragma once
// A tuning as MIDI Tuning Standard messages, for a device that keeps its own tuning tables: the
// real-time single-note tuning change of every key, and the controls that make each channel play
// the tuning program it changed. Bytes a port or a take can send as they are.
#include <vector>

#include "base/WinTypes.h"
#include "midi/KeyTuning.h"

using SystemExclusive = std::vector<BYTE>;

// F0 7F 7F 08 02 <program> <count> (<key> <semitone> <fraction MSB> <fraction LSB>)... F7, the
// fraction in 1/16384 of a semitone; at most 127 keys a message, so all 128 take two.
std::vector<SystemExclusive> TuningMessages(const KeyTuning& tuning, BYTE program = 0);

// On each channel but the drums': tuning bank 0 and the program (registered parameters 4 and 3),
// then no parameter selected.
std::vector<DWORD> TuningSelectMessages(BYTE program = 0);
