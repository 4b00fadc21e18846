// The interlude phrase chosen by the scale's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "view/Interlude.h"

namespace {

// Phrases as each scale plays them, transcribed independently of the code's phrase table.
const std::vector<int> kCScale = {77, 74, 69, 77, 74, 69, 62, 60, 77, 74, 69, 77, 74, 69, 62, 60,
                                  76, 72, 67, 76, 72, 67, 64, 60, 76, 72, 67, 76, 72, 67, 64, 60};
const std::vector<int> kGypsy = {69, 76, 65, 67, 71, 69, 77, 76, 77, 76, 73, 74, 71, 64, 57,
                                 62, 67, 65, 74, 73, 74, 79, 76, 60, 71, 69, 77, 76, 77};
const std::vector<int> kOkinawa = {71, 69, 68, 79, 73, 71, 73, 74, 76, 78, 76, 74, 73, 71, 69,
                                   73, 76, 81, 80, 81, 76, 76, 78, 74, 74, 76, 73, 71, 69, 57};

// Takes the notes by value, so the reversal works on a copy and the shared constants stay as they
// are for the next case.
std::vector<int> Reversed(std::vector<int> notes)
{
    std::reverse(notes.begin(), notes.end());
    return notes;
}

std::vector<int> Phrase(const char* scale)
{
    int notes[100] = {};
    CInterlude interlude;
    // The returned count decides how much of the buffer is compared; the zeros behind the phrase
    // never reach the vector.
    const int count = interlude.GetPhrase(scale, notes);
    return std::vector<int>(notes, notes + count);
}

struct Choice {
    const char* scale;
    std::vector<int> phrase;
};

TEST(InterludeTest, EachScaleNameHasItsPhrase)
{
    // The descending scales are expected as exact reversals: "dor" mirrors "cscale", "jpn" mirrors
    // "gyp" and "jpn3" mirrors "oki". "jpn2" has 25 notes of its own.
    const Choice choices[] = {
        {"cscale", kCScale},
        {"dor", Reversed(kCScale)},
        {"gyp", kGypsy},
        {"jpn", Reversed(kGypsy)},
        {"oki", kOkinawa},
        {"jpn3", Reversed(kOkinawa)},
        {"jpn2", {76, 77, 79, 72, 74, 76, 77, 74, 71, 65, 64, 62, 72, 74, 76, 77, 74, 71, 72, 74, 71, 72, 62, 60, 67}},
        // Any other name, other letter case included, plays the Gypsy phrase.
        {"", kGypsy},
        {"CSCALE", kGypsy},
        {"Dor", kGypsy},
        {"JPN2", kGypsy},
        {"oki ", kGypsy},
    };
    for (const Choice& c : choices)
        EXPECT_EQ(Phrase(c.scale), c.phrase) << '"' << c.scale << '"';
}

TEST(InterludeTest, AShorterPhraseLeavesTheRestOfTheOlderOne)
{
    int notes[100] = {};
    CInterlude interlude;
    ASSERT_EQ(interlude.GetPhrase("cscale", notes), 32);
    // The second call writes into the same buffer, and its 25 notes replace only entries 0 to 24.
    // Entries 25 to 31 still hold the end of the 32-note phrase, and entry 32 still has its
    // initial zero, so a caller must rely on the returned count and not look for an end mark.
    ASSERT_EQ(interlude.GetPhrase("jpn2", notes), 25);
    EXPECT_EQ(notes[24], 67);
    EXPECT_EQ(std::vector<int>(notes + 25, notes + 32), std::vector<int>(kCScale.begin() + 25, kCScale.end()));
    EXPECT_EQ(notes[32], 0);
}

}  // namespace
