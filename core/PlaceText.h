#pragma once
// A place as text: the file (a first line naming format and version, then one "key = value" a
// line) and the line the clipboard and --place carry. Doubles are written in hexadecimal, the
// tuning's cents in the shortest decimal, so they read back bit for bit, whatever the locale.
#include <optional>
#include <string>
#include <string_view>

#include "core/Place.h"

// Why a text is not a place.
enum class PlaceProblem {
    None,
    NotAPlace,     // the first line (or the line's first word) does not name the format
    NewerVersion,  // written by a later version of the format that this one cannot read
    NotKeyValue,   // a line is not "key = value"
    BadValue,      // a value is not a number, out of range, or not one of the names
    Repeated,      // a key comes twice
    Missing,       // the text ends before every key has come: a truncated file
    TooLarge,      // larger than a place file can be (checked before reading)
    Unreadable,    // the file cannot be read at all
};

struct PlaceReading {
    std::optional<Place> place;
    PlaceProblem problem = PlaceProblem::None;
    int line = 0;  // the line of the file the problem is on, counted from 1; 0 for the whole
};

// The largest file read as a place.
constexpr long kPlaceFileMaxBytes = 1024 * 1024;

// The file's text, ending with a newline.
std::string PlaceFileText(const Place& place);
PlaceReading ReadPlaceFile(std::string_view text);

// One line of plain ASCII, without a newline.
std::string PlaceLine(const Place& place);
PlaceReading ReadPlaceLine(std::string_view line);

// English words for a problem, for standard error.
const char* PlaceProblemText(PlaceProblem problem);
