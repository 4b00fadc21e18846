// When the silence watch lets an output rest: after a while of silence, and never while a voice
// sounds, even one that cannot be heard yet; and when it plays again.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "midi/SilenceWatch.h"
#include "tests/midi/OfflineSynth.h"

namespace {

constexpr int kBlockMs = 10;
constexpr int kNever = -1;
constexpr float kAudible = 0.01f;   // about -40 dBFS
constexpr float kSilent = 0.0001f;  // about -80 dBFS

struct Watched {
    int restAtMs;  // kNever when the watch did not let the output rest
    float loudest;
};

class SilenceWatchTest : public OfflineSynth {
protected:
    // Renders blocks for so long as an output does, until the watch lets it rest.
    Watched Watch(SilenceWatch& watch, int forMs)
    {
        const int frames = static_cast<int>(Synthesiser::kSampleRate) * kBlockMs / 1000;
        std::vector<float> samples(static_cast<size_t>(frames) * Synthesiser::kAudioChannels);
        Watched watched = {kNever, 0.0f};
        for (int ms = kBlockMs; ms <= forMs && watched.restAtMs == kNever; ms += kBlockMs) {
            synth->Render(frames, samples.data());
            const float peak = PeakOf(samples.data(), static_cast<long>(samples.size()));
            watched.loudest = std::max(watched.loudest, peak);
            if (watch.Rendered(peak, frames))
                watched.restAtMs = ms;
        }
        return watched;
    }
};

// The state both outputs keep: at rest after a while of silence, playing again at the next
// message, and a message while playing counts the silence afresh.
TEST_F(SilenceWatchTest, RestsAfterAWhileOfSilenceAndPlaysAgainAtTheNextMessage)
{
    SilenceWatch watch(*synth);
    const int rest = Watch(watch, 1000).restAtMs;
    EXPECT_GT(rest, kBlockMs);
    EXPECT_TRUE(watch.Resting());
    EXPECT_EQ(Watch(watch, 1000).restAtMs, kNever);  // once at rest, it does not go to rest again
    EXPECT_TRUE(watch.Wake());
    EXPECT_FALSE(watch.Resting());
    EXPECT_FALSE(watch.Wake());  // nothing to resume
    EXPECT_EQ(Watch(watch, rest - kBlockMs).restAtMs, kNever);
    EXPECT_FALSE(watch.Wake());
    EXPECT_EQ(Watch(watch, 1000).restAtMs, rest);
    watch.Rest();  // as an output that starts quiet
    EXPECT_TRUE(watch.Resting());
    EXPECT_TRUE(watch.Wake());
}

// A note whose volume envelope waits (the SoundFont generator, set by NRPN) is silent at first:
// resting then would keep it from ever being heard.
TEST_F(SilenceWatchTest, KeepsAVoiceThatIsNotHeardYetPlaying)
{
    SilenceWatch watch(*synth);
    for (const DWORD message : {0x7863B0u, 0x2162B0u,  // NRPN 120/33, the volume envelope's delay:
                                0x6A06B0u, 0x1826B0u,  // data 13592, half a second
                                0x7F3C90u})
        synth->Play(message);
    const Watched waiting = Watch(watch, 450);
    EXPECT_LT(waiting.loudest, kSilent);
    EXPECT_EQ(waiting.restAtMs, kNever);
    const Watched sounding = Watch(watch, 200);
    EXPECT_GT(sounding.loudest, kAudible);
    EXPECT_EQ(sounding.restAtMs, kNever);
    synth->Silence();
    EXPECT_NE(Watch(watch, 3000).restAtMs, kNever);  // once the reverberation has died away
}

}  // namespace
