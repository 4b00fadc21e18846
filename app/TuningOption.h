#pragma once
// --tuning FILE.scl|NAME and --keyboard-map FILE.kbm. A NAME that is no file is a tuning shipped
// with the program: in tunings/ beside it in the build tree, else in share/tovarin/tunings of the
// prefix it is installed in.
#include <string>

#include "midi/ScalaTuning.h"

// The tuning the options give (either may be empty), its keys and its files' values; the
// complaint, or empty.
std::string LoadTuningOption(const std::string& scale, const std::string& keyboardMap, KeyTuning& tuning,
                             ScalaTuning& source);
