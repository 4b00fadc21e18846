#pragma once
// The 40 voices of the voice dialog, by cell index (column × 10 + row): the General MIDI
// program number (1-based) in three places, a blank, the name and trailing blanks.

constexpr int kVoiceCount = 40;

extern const char* const kVoiceTable[kVoiceCount];
