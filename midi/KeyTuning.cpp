/*
 * Builds the untuned state: key 69 gets 6900 cents, none unmapped.
 */
#include "midi/KeyTuning.h"

KeyTuning KeyTuning::EqualTemperament()
{
    KeyTuning tuning;
    for (int key = 0; key < kKeys; ++key) {
        tuning.cents[key] = key * kCentsPerKey;
    }
    return tuning;
}
