// A tuning heard: the pitch of rendered notes, measured on the sound, against the tuning's table,
// through FluidSynth's key tuning, through the tuning messages a system port is sent, and through
// the built-in synthesiser device, tuned before it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "midi/BuiltInSynth.h"
#include "midi/ScalaTuning.h"
#include "midi/ShortMessage.h"
#include "midi/TuningMessages.h"
#include "tests/midi/OfflineSynth.h"

namespace {

constexpr double kCentTolerance = 1.0;
// FluidSynth as a receiver of the messages sounds each pitch at the whole cent below it; the
// measure adds a few hundredths.
constexpr double kReceiverTolerance = 1.1;
constexpr BYTE kReedOrgan = 20;  // a steady wave without vibrato
constexpr double kAttackSeconds = 0.15;
constexpr double kMeasuredSeconds = 1.0;
constexpr int kPeriodsSpanned = 24;  // the period is measured across many, for its fraction of a sample

// Over the first half of the sound at every lag: a sum that shrank as the lag grows would pull
// the peak towards shorter periods.
double Correlation(const std::vector<float>& x, int lag)
{
    double sum = 0.0;
    for (size_t i = 0; i < x.size() / 2; ++i) {
        sum += static_cast<double>(x[i]) * x[i + static_cast<size_t>(lag)];
    }
    return sum;
}

// The lag of the highest autocorrelation between low and high, to a fraction of a sample.
double PeakLag(const std::vector<float>& x, int low, int high)
{
    int best = low;
    double bestValue = -1e300;
    for (int lag = low; lag <= high; ++lag) {
        if (const double value = Correlation(x, lag); value > bestValue) {
            bestValue = value;
            best = lag;
        }
    }
    const double before = Correlation(x, best - 1);
    const double after = Correlation(x, best + 1);
    return best + 0.5 * (before - after) / (before - 2 * bestValue + after);
}

// The pitch of the sound, in cents above key 0, found near the one expected (within a fifth).
double MeasuredCents(const std::vector<float>& sound, double expectedCents)
{
    const double expectedPeriod = Synthesiser::kSampleRate / (440.0 * std::pow(2.0, (expectedCents - 6900.0) / 1200.0));
    const double period =
        PeakLag(sound, static_cast<int>(expectedPeriod / 1.5), static_cast<int>(expectedPeriod * 1.5));
    const int span = static_cast<int>(std::lround(period * kPeriodsSpanned));
    const double spanned = PeakLag(sound, span - static_cast<int>(period / 4), span + static_cast<int>(period / 4));
    const double hertz = Synthesiser::kSampleRate * kPeriodsSpanned / spanned;
    return 6900.0 + 1200.0 * std::log2(hertz / 440.0);
}

// One note of the key on channel 1, rendered after its attack; the left channel.
std::vector<float> RenderKey(Synthesiser& synth, int key)
{
    const auto frames = [](double seconds) { return static_cast<int>(seconds * Synthesiser::kSampleRate); };
    std::vector<float> stereo(2 * static_cast<size_t>(frames(kMeasuredSeconds)));
    synth.Play(PackShortMessage(kNoteOn, static_cast<BYTE>(key), 100));
    synth.Render(frames(kAttackSeconds), stereo.data());
    synth.Render(frames(kMeasuredSeconds), stereo.data());
    synth.Play(PackShortMessage(kNoteOff, static_cast<BYTE>(key), 0));
    synth.Silence();
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = stereo[2 * i];
    }
    return left;
}

void PrepareVoice(Synthesiser& synth)
{
    synth.Play(PackShortMessage(kProgramChange, kReedOrgan, 0));
    for (const BYTE effect : {91, 93}) {  // reverb and chorus off: they blur the period
        synth.Play(PackShortMessage(kControlChange, effect, 0));
    }
}

KeyTuning TuningOf(const std::string& scale, const std::string& map = {})
{
    const std::string folder = TOVARIN_TUNINGS_DIR;
    KeyTuning tuning;
    EXPECT_EQ(LoadTuning(scale.empty() ? "" : folder + "/" + scale, map, tuning), "");
    return tuning;
}

struct Heard {
    const char* what;
    KeyTuning tuning;
    std::vector<int> keys;
};

std::vector<Heard> TuningsHeard()
{
    return {
        {"just", TuningOf("just.scl"), {48, 64, 67, 70, 83}},
        {"meantone", TuningOf("meantone.scl"), {55, 61, 76}},
        {"19-tone", TuningOf("19-tone.scl"), {45, 60, 61, 79}},
    };
}

// A SoundFont's samples are tuned to a few cents only, and that is the voice's, not the tuning's:
// each key is heard against itself untuned, which plays the same sample.
std::map<int, double> UntunedPitches(Synthesiser& synth)
{
    std::map<int, double> pitches;
    for (const Heard& heard : TuningsHeard()) {
        for (const int key : heard.keys) {
            pitches[key] = MeasuredCents(RenderKey(synth, key), key * KeyTuning::kCentsPerKey);
        }
    }
    return pitches;
}

void ExpectInTune(Synthesiser& synth, const Heard& heard, const std::map<int, double>& untuned,
                  double tolerance = kCentTolerance)
{
    SCOPED_TRACE(heard.what);
    for (const int key : heard.keys) {
        const double shift = MeasuredCents(RenderKey(synth, key), heard.tuning.cents[key]) - untuned.at(key);
        EXPECT_NEAR(shift, heard.tuning.cents[key] - key * KeyTuning::kCentsPerKey, tolerance) << "key " << key;
    }
}

TEST_F(OfflineSynth, EachKeySoundsAtItsTunedPitch)
{
    PrepareVoice(*synth);
    const std::map<int, double> untuned = UntunedPitches(*synth);
    for (const Heard& heard : TuningsHeard()) {
        synth->ApplyTuning(heard.tuning);
        ExpectInTune(*synth, heard, untuned);
    }
}

// What a system port is sent, played by FluidSynth's own receiver of the tuning standard.
TEST_F(OfflineSynth, TheTuningMessagesTuneASynthesiserThatTakesThem)
{
    PrepareVoice(*synth);
    const std::map<int, double> untuned = UntunedPitches(*synth);
    for (const Heard& heard : TuningsHeard()) {
        for (const SystemExclusive& message : TuningMessages(heard.tuning)) {
            synth->PlaySystemExclusive(message);
        }
        for (const DWORD message : TuningSelectMessages()) {
            synth->Play(message);
        }
        ExpectInTune(*synth, heard, untuned, kReceiverTolerance);
    }
}

// Tuned before it opens, the device plays in tune; the loader hands the test its synthesiser, and
// an output that renders nothing lets the test render it.
TEST(BuiltInSynthTuning, ATuningSetBeforeTheOpenIsHeard)
{
    const std::string soundFont = FindSoundFont("");
    if (soundFont.empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    }
    struct Idle : AudioOutput {
        std::string Stop() override { return {}; }
    };
    const AudioOutputChoice idle{
        "idle", [](Synthesiser&, std::string&) { return std::unique_ptr<AudioOutput>(new Idle); }, false};
    const auto untunedSynth = Synthesiser::Create(soundFont);
    PrepareVoice(*untunedSynth);
    const std::map<int, double> untuned = UntunedPitches(*untunedSynth);

    Synthesiser* loaded = nullptr;
    BuiltInSynth device(soundFont, {idle}, [&](const std::string& file, std::string* whyNot) {
        auto synth = Synthesiser::Create(file, whyNot);
        loaded = synth.get();
        return synth;
    });
    const Heard just = TuningsHeard().front();
    device.SetTuning(just.tuning);
    ASSERT_TRUE(device.Open());
    device.Send(PackShortMessage(kProgramChange, kReedOrgan, 0));
    PrepareVoice(*loaded);
    ExpectInTune(*loaded, just, untuned);
}

}  // namespace
