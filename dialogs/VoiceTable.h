#pragma once
// The 40 voices of the voice dialog, by cell index (column × 10 + row): the General MIDI
// program number (1-based) in three places, a blank, the name and trailing blanks. A language
// writes each name as its own word; the number stays.

constexpr int kVoiceCount = 40;
constexpr const char* kVoicesContext = "Voices";

extern const char* const kVoiceTable[kVoiceCount];
