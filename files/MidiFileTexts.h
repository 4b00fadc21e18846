#pragma once
// The text events (FF 01) of a Standard MIDI File of format 0 or 1, read from its bytes with
// every length checked against what is there.
#include <string>
#include <string_view>
#include <vector>

struct MidiFileTexts {
    enum class Fault {
        None,
        CutShort,   // a chunk or an event goes past the end of the file
        Malformed,  // not such a file, or bytes no event begins with
    };
    Fault fault = Fault::None;
    std::vector<std::string> texts;  // in the order they play; in file order at the same time
};

// Whether the bytes begin as a Standard MIDI File does.
bool IsMidiFile(std::string_view bytes);
MidiFileTexts ReadMidiFileTexts(std::string_view bytes);
