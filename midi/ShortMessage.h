#pragma once
// The bytes of a packed short message: status | data1 << 8 | data2 << 16.
#include "base/WinTypes.h"

inline BYTE StatusByte(DWORD message) { return static_cast<BYTE>(message & 0xFF); }
inline BYTE Data1Byte(DWORD message) { return static_cast<BYTE>((message >> 8) & 0xFF); }
inline BYTE Data2Byte(DWORD message) { return static_cast<BYTE>((message >> 16) & 0xFF); }

constexpr DWORD PackShortMessage(BYTE status, BYTE data1, BYTE data2)
{
    return static_cast<DWORD>(status) | (static_cast<DWORD>(data1) << 8) | (static_cast<DWORD>(data2) << 16);
}

// Status bytes of channel 1 (the channel index goes in the low four bits), two controllers, and
// the channels.
constexpr BYTE kNoteOff = 0x80;
constexpr BYTE kNoteOn = 0x90;
constexpr BYTE kKeyPressure = 0xA0;
constexpr BYTE kControlChange = 0xB0;
constexpr BYTE kProgramChange = 0xC0;
constexpr BYTE kChannelPressure = 0xD0;
constexpr BYTE kPitchBend = 0xE0;
constexpr BYTE kAllSoundOff = 120;
constexpr BYTE kAllNotesOff = 123;
constexpr int kMidiChannels = 16;
constexpr int kDrumChannel = 9;  // channel 10, where keys choose instruments, not pitches

// Channel voice messages only (0x80..0xEF); program change and channel pressure carry one
// data byte, the others two.
inline int ShortMessageLength(BYTE status)
{
    const BYTE kind = status & 0xF0;
    return (kind == kProgramChange || kind == kChannelPressure) ? 2 : 3;
}

// A status byte of a channel message and data bytes without their top bit.
inline bool IsValidShortMessage(DWORD message)
{
    const BYTE status = StatusByte(message);
    return status >= 0x80 && status < 0xF0 && (Data1Byte(message) & 0x80) == 0 && (Data2Byte(message) & 0x80) == 0 &&
           (message >> 24) == 0;
}
