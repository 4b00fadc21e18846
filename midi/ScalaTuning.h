#pragma once
// Tunings in the Scala formats: a scale (.scl: a description, a count, then one pitch a line, in
// cents when it has a "." or as a ratio n/d or n, above an implied 1/1) and a keyboard map (.kbm:
// the pattern's size, the first and last keys retuned, the middle key where degree 0 sounds, a
// reference key and its frequency, the degree that is the pattern's formal octave, then one
// degree or "x" a key of the pattern). Lines that begin with "!" are comments; text after a
// line's value is ignored. Nothing here reads Qt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "midi/KeyTuning.h"

struct ScalaScale {
    std::string description;
    std::vector<double> cents;  // degrees 1 to N above 1/1; the last one is the period
    std::vector<int> lines;     // where each was written
};

// Without a map: degree 0 on key 60 at middle C, one degree a key, repeating at the period.
struct KeyboardMap {
    static constexpr int kUnmapped = -1;
    int size = 0;  // 0: one degree a key
    int firstKey = 0;
    int lastKey = KeyTuning::kKeys - 1;
    int middleKey = 60;
    int referenceKey = 60;
    double referenceFrequency = 261.6255653005986;
    int octaveDegree = 0;      // 0: the scale's period
    std::vector<int> degrees;  // a key of the pattern each, or kUnmapped; keys past the list are unmapped
    // Where the checked values were written, for the complaints.
    int referenceKeyLine = 0;
    int octaveDegreeLine = 0;
    std::vector<int> degreeLines;
};

// What is wrong, and on which line (0: the file as a whole).
struct TuningError {
    int line = 0;
    std::string why;
};

std::optional<TuningError> ParseScale(std::string_view text, ScalaScale& scale);
std::optional<TuningError> ParseKeyboardMap(std::string_view text, KeyboardMap& map);
// The pitch of every key; a complaint with a line refers to the map.
std::optional<TuningError> MapKeys(const ScalaScale& scale, const KeyboardMap& map, KeyTuning& tuning);

// Twelve equal semitones, the scale without a file.
ScalaScale EqualTemperedScale();

// A tuning as its files give it, before the keys are mapped: what a place keeps of it.
struct ScalaTuning {
    ScalaScale scale;
    std::optional<KeyboardMap> map;  // none: the default
};
// The pitch of every key of the tuning; none is equal temperament.
std::optional<TuningError> MapKeys(const std::optional<ScalaTuning>& tuning, KeyTuning& keys);

// Reads the files and maps the keys; either path may be empty (equal temperament, the default
// map). Returns the complaint, "FILE:LINE: why", or empty. The files' values go to source.
std::string LoadTuning(const std::string& scalePath, const std::string& mapPath, KeyTuning& tuning,
                       ScalaTuning* source = nullptr);
