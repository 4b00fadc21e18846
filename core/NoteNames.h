#pragma once
// Names of the twelve pitch classes, C first: a blank or "#" and the syllable in half-width
// katakana (UTF-8). Black keys are named as the sharp of the white key below.
constexpr int kPitchClasses = 12;
extern const char* const kNoteNames[kPitchClasses];
