// The limiter on the synthesiser's sound: what it lets through, what it brings down and how its
// gain comes back after a peak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "midi/PeakLimiter.h"
#include "midi/Synthesiser.h"

namespace {

struct Frame {
    float left, right;
};

int FramesOf(double seconds) { return static_cast<int>(seconds * Synthesiser::kSampleRate); }

// So many copies of one frame, interleaved as the synthesiser renders them; returns what the
// limiter made of the last one.
Frame Through(PeakLimiter& limiter, Frame frame, int frames)
{
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        samples.insert(samples.end(), {frame.left, frame.right});
    limiter.Apply(samples.data(), samples.data() + 1, frames, Synthesiser::kAudioChannels);
    return {samples[samples.size() - 2], samples.back()};
}

TEST(PeakLimiter, LeavesOrdinarySoundAlone)
{
    PeakLimiter limiter;
    for (const Frame frame : {Frame{0.0f, 0.0f}, Frame{0.25f, -0.5f}, Frame{-0.5f, 0.1f}}) {
        const Frame out = Through(limiter, frame, FramesOf(0.1));
        EXPECT_EQ(out.left, frame.left);
        EXPECT_EQ(out.right, frame.right);
    }
}

TEST(PeakLimiter, BringsAPeakBelowFullScaleAtOnceWithoutMovingItBetweenTheChannels)
{
    PeakLimiter limiter;
    const Frame out = Through(limiter, {3.0f, -1.5f}, 1);
    EXPECT_LT(out.left, 1.0f);
    EXPECT_GT(out.left, 0.5f);  // brought down, not cut off
    EXPECT_FLOAT_EQ(out.right, -out.left / 2);
}

// After one loud peak the quieter sound that follows comes back to its own level, slowly
// enough not to be heard pumping.
TEST(PeakLimiter, LetsTheSoundBackUpSlowlyAfterAPeak)
{
    PeakLimiter limiter;
    Through(limiter, {4.0f, 4.0f}, 1);
    const Frame quiet = {0.25f, -0.25f};
    const Frame soon = Through(limiter, quiet, FramesOf(0.01));
    EXPECT_LT(soon.left, quiet.left / 2);
    EXPECT_FLOAT_EQ(soon.right, -soon.left);
    const Frame later = Through(limiter, quiet, FramesOf(2.0));
    EXPECT_NEAR(later.left, quiet.left, quiet.left / 100);
    EXPECT_NEAR(later.right, quiet.right, quiet.left / 100);
}

// However the sound is cut into blocks, the limiter makes the same of it: at full gain, on the
// way back up after a peak, and once the gain has come as near full as it can, with a new peak
// in the middle of a block.
TEST(PeakLimiter, MakesTheSameOfABlockAsOfItsFramesOneByOne)
{
    std::vector<float> sound;
    const auto add = [&sound](Frame frame, int frames) {
        for (int i = 0; i < frames; ++i)
            sound.insert(sound.end(), {frame.left, frame.right});
    };
    add({0.5f, -0.25f}, FramesOf(0.5));
    add({2.0f, -1.0f}, 1);
    add({0.75f, 0.5f}, FramesOf(4.0));
    add({-1.5f, 0.25f}, 1);
    add({0.5f, -0.5f}, FramesOf(4.0));
    const int frames = static_cast<int>(sound.size()) / Synthesiser::kAudioChannels;
    for (const int block : {64, 4800, frames}) {
        std::vector<float> blocks = sound;
        std::vector<float> oneByOne = sound;
        PeakLimiter inBlocks;
        PeakLimiter byFrame;
        for (int at = 0; at < frames; at += block) {
            float* first = blocks.data() + at * Synthesiser::kAudioChannels;
            inBlocks.Apply(first, first + 1, std::min(block, frames - at), Synthesiser::kAudioChannels);
        }
        for (int at = 0; at < frames; ++at) {
            float* frame = oneByOne.data() + at * Synthesiser::kAudioChannels;
            byFrame.Apply(frame, frame + 1, 1, Synthesiser::kAudioChannels);
        }
        ASSERT_EQ(blocks, oneByOne) << "blocks of " << block;
    }
}

}  // namespace
