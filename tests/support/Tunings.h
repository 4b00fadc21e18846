#pragma once
// Two tunings as their Scala files give them, for the places that keep one.
#include <gtest/gtest.h>

#include "midi/ScalaTuning.h"

// 5-limit just intonation, from its ratios, on the default keyboard map.
inline ScalaTuning JustTuning()
{
    ScalaTuning tuning;
    EXPECT_FALSE(
        ParseScale("just\n12\n16/15\n9/8\n6/5\n5/4\n4/3\n45/32\n3/2\n8/5\n5/3\n9/5\n15/8\n2/1\n", tuning.scale));
    return tuning;
}

// A pentatonic scale on the white keys of a 12-key pattern (the others and a key past the
// pattern's list unmapped), A4 at 432 Hz, keys 21 to 108 only.
inline ScalaTuning MappedTuning()
{
    ScalaTuning tuning;
    EXPECT_FALSE(ParseScale("penta\n5\n9/8\n5/4\n3/2\n5/3\n2/1\n", tuning.scale));
    tuning.map.emplace();
    EXPECT_FALSE(ParseKeyboardMap("12\n21\n108\n60\n69\n432.0\n5\n0\nx\n1\nx\n2\nx\nx\n3\nx\n4\nx\n", *tuning.map));
    return tuning;
}
