// The modulation modes: which notes move, by how much, and that every call starts from the base.
#include <gtest/gtest.h>

#include "core/Modulator.h"

namespace {

// A note and what it becomes in modes 0, 1 (" ##"), 2 (" bb") and 3 ("###"). The rows cover the
// lowest and highest octave of each set and the same pitch class just outside the sets.
struct NoteCase {
    int base;
    int modulated[4];
};
const NoteCase kNotes[] = {
    {17, {17, 18, 17, 18}}, {101, {101, 102, 101, 102}}, {113, {113, 113, 113, 113}},  // F
    {12, {12, 13, 12, 13}}, {96, {96, 97, 96, 97}},      {108, {108, 108, 108, 108}},  // C
    {19, {19, 19, 19, 20}}, {103, {103, 103, 103, 104}}, {115, {115, 115, 115, 115}},  // G
    {11, {11, 11, 10, 11}}, {95, {95, 95, 94, 95}},      {107, {107, 107, 107, 107}},  // B
    {16, {16, 16, 15, 16}}, {100, {100, 100, 99, 100}},  {112, {112, 112, 112, 112}},  // E
    {60, {60, 61, 60, 61}}, {65, {65, 66, 65, 66}},      {64, {64, 64, 63, 64}},
    {71, {71, 71, 70, 71}}, {55, {55, 55, 55, 56}},      {62, {62, 62, 62, 62}},
    {61, {61, 61, 61, 61}}, {0, {0, 0, 0, 0}},           {127, {127, 127, 127, 127}},
};
constexpr int kNoteCount = sizeof(kNotes) / sizeof(kNotes[0]);

TEST(Modulator, EachModeShiftsItsSetsFromTheBaseNotes)
{
    int baseCells[80];
    int baseKeys[16];
    for (int i = 0; i < 80; ++i) {
        baseCells[i] = kNotes[i % kNoteCount].base;
    }
    // The keys start elsewhere in the table, so cells and keys see different notes.
    for (int j = 0; j < 16; ++j) {
        baseKeys[j] = kNotes[(j + 9) % kNoteCount].base;
    }
    for (int mode = 0; mode < 4; ++mode) {
        int cells[80];
        int keys[16];
        // Whatever an earlier transposition or modulation left is dropped.
        for (int& note : cells) {
            note = -1;
        }
        for (int& note : keys) {
            note = -1;
        }
        CModulator modulator;
        modulator.ModulateNotes(mode, cells, keys, baseCells, baseKeys);
        for (int i = 0; i < 80; ++i) {
            ASSERT_EQ(cells[i], kNotes[i % kNoteCount].modulated[mode]) << "mode " << mode << ", cell " << i;
        }
        for (int j = 0; j < 16; ++j) {
            ASSERT_EQ(keys[j], kNotes[(j + 9) % kNoteCount].modulated[mode]) << "mode " << mode << ", key " << j;
        }
        EXPECT_EQ(baseCells[0], kNotes[0].base);
    }
}

}  // namespace
