#pragma once
// A synthesiser with the default SoundFont loaded and no output: tests render it themselves.
#include <gtest/gtest.h>

#include <memory>

#include "midi/DeviceList.h"
#include "midi/Synthesiser.h"

struct OfflineSynth : testing::Test {
    void SetUp() override
    {
        const std::string soundFont = FindSoundFont("");
        if (soundFont.empty()) {
            GTEST_SKIP() << "no General MIDI SoundFont installed";
        }
        synth = Synthesiser::Create(soundFont);
        ASSERT_NE(synth, nullptr);
    }
    std::unique_ptr<Synthesiser> synth;
};
