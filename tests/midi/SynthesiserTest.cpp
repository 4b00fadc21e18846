#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "midi/BuiltInSynth.h"
#include "midi/DeviceList.h"
#include "midi/SoundFontFile.h"
#include "midi/Synthesiser.h"
#include "tests/midi/OfflineSynth.h"

namespace {

// Renders the synthesiser offline, without an audio driver, and returns the peak amplitude.
float RenderPeak(Synthesiser& synth, double seconds)
{
    const int frames = static_cast<int>(seconds * Synthesiser::kSampleRate);
    std::vector<float> samples(2 * static_cast<size_t>(frames));  // left and right
    synth.Render(frames, samples.data());
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

constexpr float kAudible = 0.01f;   // about -40 dBFS
constexpr float kSilent = 0.0001f;  // about -80 dBFS
// In a folder no package makes: /nonexistent may exist (the home of some system users).
const char* const kMissingSoundFont = "/proc/tovarin-missing/none.sf2";

TEST_F(OfflineSynth, SoundsWhileANoteIsOnAndFallsSilentAfterItsNoteOff)
{
    EXPECT_LT(RenderPeak(*synth, 0.1), kSilent);
    synth->Play(0x007F3C90);  // note-on 60, velocity 127
    EXPECT_GT(RenderPeak(*synth, 0.3), kAudible);
    synth->Play(0x00003C80);
    RenderPeak(*synth, 3.0);  // the release and the reverb die away
    EXPECT_LT(RenderPeak(*synth, 0.1), kSilent);
}

TEST_F(OfflineSynth, SilenceStopsEveryVoiceOnEveryChannelAtOnce)
{
    synth->Play(0x007F3C90);
    synth->Play(0x007F4899);  // a drum on channel 10
    synth->Play(0x004000E3);  // pitch bend on channel 4, then a note there
    synth->Play(0x007F3093);
    EXPECT_GT(RenderPeak(*synth, 0.2), kAudible);
    EXPECT_GT(synth->ActiveVoices(), 2);
    synth->Silence();
    RenderPeak(*synth, 0.01);
    // Only the tail of the reverb is left.
    EXPECT_EQ(synth->ActiveVoices(), 0);
}

// Samples are read only when a program selects them: every voice of a program change sounds.
TEST_F(OfflineSynth, EachProgramSoundsOnceSelected)
{
    for (const int program : {0, 40, 66, 104, 127}) {
        SCOPED_TRACE(program);
        synth->Play(0x000000C0 | (program << 8));
        synth->Play(0x007F3C90);
        EXPECT_GT(RenderPeak(*synth, 0.3), kAudible);
        synth->Silence();
        RenderPeak(*synth, 0.01);
    }
}

// A channel's preset is chosen by its first message: a program change sent first is kept, the
// drum channel gets the drum bank, and a preset chosen ahead gives way to a later program change.
TEST_F(OfflineSynth, AChannelsFirstMessageChoosesItsPreset)
{
    constexpr int kDrumBank = 128;
    struct Case {
        const char* what;
        int channel;
        bool chosenAhead;
        std::vector<DWORD> messages;
        int bank;
        int program;
    };
    const Case cases[] = {
        {"program change first", 0, false, {0x000028C0, 0x007F3C90}, 0, 40},
        {"a control first", 3, false, {0x00405BB3, 0x007F3C93}, 0, 0},
        {"a drum first", 9, false, {0x007F2499}, kDrumBank, 0},
        {"chosen ahead, then a program change", 5, true, {0x000042C5, 0x007F3C95}, 0, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.chosenAhead) {
            synth->ChooseDefaultPreset(c.channel);
        }
        for (const DWORD message : c.messages) {
            synth->Play(message);
        }
        int bank = -1;
        int program = -1;
        ASSERT_TRUE(synth->ChannelPreset(c.channel, bank, program));
        EXPECT_EQ(bank, c.bank);
        EXPECT_EQ(program, c.program);
        EXPECT_GT(RenderPeak(*synth, 0.2), kAudible);
        synth->Silence();
        RenderPeak(*synth, 0.01);
    }
}

// The loudest thing the program plays is the automatic performance's closing chord (the tonic at
// full velocity, its octave at the chord velocity, twice) with every effect at 127. On the default
// voice, alone, it peaks a little under the -3 dBFS it reaches after a performance's reverb, on
// every tonic and in both renderings; the loudest voice of the voice dialog is held below full
// scale instead of clipping.
float ClosingChordPeak(Synthesiser& synth, int program, int tonic, bool shortSamples)
{
    constexpr DWORD kEffectsAt127[] = {0x007F5BB0, 0x007F01B0, 0x007F5DB0};  // reverb, modulation, chorus
    constexpr int kChordMs[] = {160, 1000};
    constexpr double kTailSeconds = 2.0;
    synth.Play(0x000000C0 | (program << 8));
    for (const DWORD effect : kEffectsAt127) {
        synth.Play(effect);
    }
    const auto render = [&](double seconds) {
        const int frames = static_cast<int>(seconds * Synthesiser::kSampleRate);
        if (!shortSamples) {
            return RenderPeak(synth, seconds);
        }
        std::vector<short> samples(2 * static_cast<size_t>(frames));
        synth.Render(frames, samples.data());
        int peak = 0;
        for (const short sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return static_cast<float>(peak) / 32768.0f;
    };
    float peak = 0.0f;
    for (const int ms : kChordMs) {
        synth.Play(0x0000B0 | 10 << 8 | std::max(0, 95 - tonic) << 16);  // pan
        synth.Play(0x7F0090 | tonic << 8);
        synth.Play(0x5F0090 | (tonic + 12) << 8);
        peak = std::max(peak, render(ms / 1000.0));
        synth.Play(0x000080 | tonic << 8);
        synth.Play(0x000080 | (tonic + 12) << 8);
    }
    return std::max(peak, render(kTailSeconds));
}

// Rounded as lround rounds, half a step away from zero, on either side of each half-way point;
// full scale is the most, and a NaN is silence.
TEST(SynthesiserLevel, SamplesBecome16BitRoundedToTheNearestStep)
{
    constexpr float kStep = 1.0f / 32767;
    for (const int step : {0, 1, 2, 1000, 32766}) {
        for (const float sign : {1.0f, -1.0f}) {
            // The floats on either side of the half-way point above the step.
            float sample = sign * (step + 0.5f) * kStep;
            for (int i = 0; i < 8; ++i)
                sample = std::nextafter(sample, 0.0f);
            for (int i = 0; i < 16; ++i, sample = std::nextafter(sample, sign * 2.0f)) {
                const long expected = std::lround(sample * 32767.0f);
                EXPECT_EQ(Synthesiser::ShortSample(sample), expected) << sample;
            }
        }
    }
    struct Case {
        float sample;
        short expected;
    };
    for (const Case c : {Case{0.0f, 0}, Case{-0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{3.0f, 32767},
                         Case{-3.0f, -32767}, Case{std::nanf(""), 0}}) {
        EXPECT_EQ(Synthesiser::ShortSample(c.sample), c.expected) << c.sample;
    }
}

TEST(SynthesiserLevel, TheClosingChordPeaksNearMinus3dBFSAndNothingClips)
{
    const std::string soundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    if (access(soundFont.c_str(), R_OK) != 0) {
        GTEST_SKIP() << soundFont << " not installed";
    }
    constexpr int kTonics[] = {60, 62, 64, 69};  // of the seven scales
    constexpr int kDefaultVoice = 0;
    constexpr int kLoudestVoice = 62;  // the voice dialog's synth brass
    constexpr float kFullScale = 1.0f;
    // A guard of 1 dB either way around the level the chord renders at alone: a change of the gain
    // or the limiter shows here. The -3 dBFS asked for is measured on the sink's monitor, after a
    // whole performance with its reverb, by the desktop benchmark.
    constexpr float kRenderedDBFS = -3.5f;
    constexpr float kGuardDB = 1.0f;
    const auto dBFS = [](float peak) { return 20.0f * std::log10(peak); };
    float loudest = 0.0f;
    for (const bool shortSamples : {false, true}) {
        SCOPED_TRACE(shortSamples ? "16-bit" : "float");
        float peak = 0.0f;
        for (const int tonic : kTonics) {
            auto synth = Synthesiser::Create(soundFont);
            peak = std::max(peak, ClosingChordPeak(*synth, kDefaultVoice, tonic, shortSamples));
        }
        EXPECT_NEAR(dBFS(peak), kRenderedDBFS, kGuardDB);
        auto synth = Synthesiser::Create(soundFont);
        loudest = ClosingChordPeak(*synth, kLoudestVoice, kTonics[0], shortSamples);
        EXPECT_LT(loudest, kFullScale);
        EXPECT_GT(dBFS(loudest), -3.0f);
    }
}

// Loaded ahead at the start, the SoundFont is the one the first open plays with: it is not loaded
// twice. A later open loads afresh.
TEST(BuiltInSynthDevice, TheFirstOpenUsesTheLoadMadeAhead)
{
    const std::string soundFont = FindSoundFont("");
    if (soundFont.empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    }
    std::string audio = testing::TempDir() + "tovarin-synth-XXXXXX";
    const int fd = mkstemp(audio.data());
    ASSERT_GE(fd, 0);
    close(fd);
    {
        int loads = 0;
        BuiltInSynth synth(soundFont, AudioOutputsFor(kDefaultAudioDriver, audio),
                           [&](const std::string& file, std::string* whyNot) {
                               ++loads;
                               return Synthesiser::Create(file, whyNot);
                           });
        EXPECT_EQ(synth.PrepareToOpen(), "");
        EXPECT_EQ(loads, 1);
        EXPECT_TRUE(synth.Open());
        EXPECT_EQ(loads, 1);
        synth.Close();
        EXPECT_TRUE(synth.Open());
        EXPECT_EQ(loads, 2);
    }
    unlink(audio.c_str());
}

// Ahead, the reason is given to the caller; at the open, it is the one line said.
TEST(BuiltInSynthDevice, FailsToOpenWithoutItsSoundFont)
{
    BuiltInSynth missing(kMissingSoundFont, {});
    const std::string why = missing.PrepareToOpen();
    EXPECT_EQ(why.rfind(std::string("FluidSynth cannot load the SoundFont '") + kMissingSoundFont + "': ", 0), 0u);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tovarin: " + why + "\n");
}

std::uint32_t LittleEndian32(const std::string& bytes, size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

void PutLittleEndian32(std::string& bytes, size_t at, std::uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

// Where a chunk of the preset part (pdta) begins: the parts walked from the file's start.
size_t PresetChunk(const std::string& font, const char* id)
{
    constexpr size_t kRiffHeader = 12;
    constexpr size_t kChunkHeader = 8;
    constexpr size_t kListHeader = 12;
    size_t at = kRiffHeader;
    while (at + kListHeader <= font.size() && font.compare(at + kChunkHeader, 4, "pdta") != 0) {
        at += kChunkHeader + LittleEndian32(font, at + 4);
    }
    for (size_t chunk = at + kListHeader; chunk + kChunkHeader <= font.size();
         chunk += kChunkHeader + LittleEndian32(font, chunk + 4)) {
        if (font.compare(chunk, 4, id) == 0) {
            return chunk;
        }
    }
    ADD_FAILURE() << "no " << id << " chunk";
    return 0;
}

// Damaged inside, a shipped SoundFont still passes the start-up check of its chunks, but FluidSynth
// refuses it: the device says so with FluidSynth's reason, before any open, and neither FluidSynth
// nor GLib (its other loaders' assertions) prints anything.
TEST(BuiltInSynthDevice, ASoundFontFluidSynthRefusesIsRefusedWithItsReason)
{
    const std::string shipped = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    std::ifstream in(shipped, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    if (whole.empty()) {
        GTEST_SKIP() << shipped << " not installed";
    }
    constexpr size_t kChunkHeader = 8;
    constexpr size_t kSampleIdGenerator = 53;
    constexpr size_t kGeneratorBytes = 4;

    std::string renamed = whole;
    renamed[PresetChunk(renamed, "pbag") + 3] = 'X';

    // Two bytes more in the last chunk of the last part: the sizes around it grow with it.
    std::string longRecords = whole + std::string(2, '\0');
    for (const size_t at : {size_t{0}, PresetChunk(whole, "phdr") - 12, PresetChunk(whole, "shdr")}) {
        PutLittleEndian32(longRecords, at + 4, LittleEndian32(longRecords, at + 4) + 2);
    }

    // The first instrument zone's sample, past the last sample header.
    std::string pastSamples = whole;
    const size_t generators = PresetChunk(pastSamples, "igen") + kChunkHeader;
    size_t generator = generators;
    while (static_cast<unsigned char>(pastSamples[generator]) != kSampleIdGenerator) {
        generator += kGeneratorBytes;
    }
    pastSamples[generator + 2] = pastSamples[generator + 3] = '\xFF';

    const struct {
        const char* what;
        const std::string& bytes;
        const char* reason;
    } cases[] = {
        {"a renamed chunk", renamed, "Expected PDTA sub-chunk 'pbag' found invalid id instead"},
        {"a wrong record size", longRecords, "'shdr' chunk size is not a multiple of 46 bytes"},
        {"a sample past the sample headers", pastSamples, "Instrument zone 'iz:Flute TB/0': Invalid sample reference"},
    };
    const std::string path = testing::TempDir() + "tovarin-damaged-" + std::to_string(getpid()) + ".sf2";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(CheckSoundFont(path), SoundFontCheck::Complete);
        BuiltInSynth synth(path, {});
        testing::internal::CaptureStderr();
        const std::string why = synth.PrepareToOpen();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(why, "FluidSynth cannot load the SoundFont '" + path + "': " + c.reason);
    }
    unlink(path.c_str());
}

TEST(BuiltInSynthDevice, IsListedFirstByItsSoundFontAndFailsToOpenWithoutOne)
{
    const std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (access(soundFont.c_str(), R_OK) != 0) {
        GTEST_SKIP() << soundFont << " not installed";
    }
    const MidiDeviceList devices = SystemDevices({soundFont, "", kDefaultAudioDriver});
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.front()->Name(), "Built-in synthesiser (TimGM6mb.sf2)");

    BuiltInSynth missing(kMissingSoundFont, {});
    EXPECT_FALSE(missing.Open());
    missing.Send(0x007F3C90);  // closed: nothing happens
    missing.Reset();
}

// What the header of a WAV file says of its size: the RIFF length and the data chunk's, with where
// the data begins.
struct WavSizes {
    std::uint32_t riff = 0;
    std::uint32_t data = 0;
    size_t dataStart = 0;
};
WavSizes ReadWavSizes(const std::string& bytes)
{
    constexpr size_t kRiffHeader = 12;
    constexpr size_t kChunkHeader = 8;
    WavSizes sizes;
    if (bytes.size() < kRiffHeader || bytes.compare(0, 4, "RIFF") != 0) {
        return sizes;
    }
    sizes.riff = LittleEndian32(bytes, 4);
    for (size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::uint32_t length = LittleEndian32(bytes, at + 4);
        if (bytes.compare(at, 4, "data") == 0) {
            sizes.data = length;
            sizes.dataStart = at + kChunkHeader;
            break;
        }
        at += kChunkHeader + length + (length & 1);
    }
    return sizes;
}

// Killed while it plays, the program leaves the file as it was at that moment: its header must
// already say how much sound follows. An existing file keeps its mode, a link is written through.
TEST(BuiltInSynthDevice, TheAudioFileIsWholeAtEveryMomentOfTheRecording)
{
    namespace fs = std::filesystem;
    const std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (access(soundFont.c_str(), R_OK) != 0) {
        GTEST_SKIP() << soundFont << " not installed";
    }
    const fs::path folder = fs::temp_directory_path() / ("tovarin-wav-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path target = folder / "take.wav";
    std::ofstream(target) << "old";
    chmod(target.c_str(), 0640);
    fs::create_symlink(target, folder / "link.wav");

    BuiltInSynth synth(soundFont, AudioOutputsFor(kDefaultAudioDriver, (folder / "link.wav").string()));
    ASSERT_TRUE(synth.Open());
    synth.Send(0x007F3C90);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The file grows while it is read: what the header says is measured against its size before.
    const size_t sizeBefore = fs::file_size(target);
    std::ifstream in(target, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    synth.Close();

    constexpr size_t kBytesPerFrame = 4;  // 16-bit stereo
    constexpr size_t kOneBlock = 64 * kBytesPerFrame;
    const WavSizes sizes = ReadWavSizes(bytes);
    ASSERT_GT(sizes.dataStart, 0u) << "no data chunk";
    const size_t written = bytes.size() - sizes.dataStart;
    EXPECT_GT(written, static_cast<size_t>(0.1 * Synthesiser::kSampleRate) * kBytesPerFrame);
    // The header may be read between a block and its update.
    EXPECT_LE(sizes.data, written);
    EXPECT_GE(sizes.dataStart + sizes.data + kOneBlock, sizeBefore);
    EXPECT_GE(sizes.riff + 8 + kOneBlock, sizeBefore);
    EXPECT_TRUE(fs::is_symlink(folder / "link.wav"));
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    fs::remove_all(folder);
}

}  // namespace
