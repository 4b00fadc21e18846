#pragma once
// How many of each thing the view holds; arrays and loops over them take their size from here.

constexpr int kCellCount = 80;       // cells of the strip, one per row of the data line
constexpr int kKeyCount = 16;        // keys below the strip
constexpr int kNoteCount = 128;      // MIDI notes, each with a name
constexpr int kColorCount = 50;      // colours of the picture, one per colour index
constexpr int kModulationCount = 4;  // modes the M and B keys step through
