#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "midi/SoundFontFile.h"

namespace {

namespace fs = std::filesystem;

std::string Chunk(const std::string& id, const std::string& body)
{
    std::string chunk = id;
    for (int i = 0; i < 4; ++i) {
        chunk += static_cast<char>((body.size() >> (8 * i)) & 0xFF);
    }
    return chunk + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

std::string List(const std::string& form, const std::string& chunks) { return Chunk("LIST", form + chunks); }

std::string Riff(const std::string& form, const std::string& chunks) { return Chunk("RIFF", form + chunks); }

// The parts a SoundFont has, each with a chunk of its own; the samples' of an odd length.
const std::string kInfo = List("INFO", Chunk("ifil", std::string(4, '\2')) + Chunk("INAM", "Test"));
const std::string kSamples = List("sdta", Chunk("smpl", std::string(301, 'S')));
const std::string kPresets = List("pdta", Chunk("phdr", std::string(38, 'P')) + Chunk("shdr", std::string(46, 'H')));
const std::string kComplete = Riff("sfbk", kInfo + kSamples + kPresets);

TEST(SoundFontFile, AFileCutShortOrWithChunksThatDoNotFitIsIncomplete)
{
    const fs::path path = fs::temp_directory_path() / ("tovarin-sf2-" + std::to_string(getpid()));
    std::string overrun = kComplete;
    overrun[12 + kInfo.size() + kSamples.size() + 4] += 1;  // the presets' list one byte longer
    struct Case {
        const char* what;
        std::string bytes;
        SoundFontCheck check;
    };
    const Case cases[] = {
        {"complete", kComplete, SoundFontCheck::Complete},
        {"with bytes after it", kComplete + "tail", SoundFontCheck::Complete},
        {"cut in the samples", kComplete.substr(0, 12 + kInfo.size() + 100), SoundFontCheck::Incomplete},
        {"cut in a chunk's header", kComplete.substr(0, kComplete.size() - 50), SoundFontCheck::Incomplete},
        {"cut by a byte", kComplete.substr(0, kComplete.size() - 1), SoundFontCheck::Incomplete},
        {"headers alone", kComplete.substr(0, 12), SoundFontCheck::Incomplete},
        {"a list past its file", overrun, SoundFontCheck::Incomplete},
        {"no presets", Riff("sfbk", kInfo + kSamples), SoundFontCheck::Incomplete},
        {"a chunk that is no list", Riff("sfbk", kInfo + kSamples + Chunk("pdta", "")), SoundFontCheck::Incomplete},
        {"a WAV file", Riff("WAVE", Chunk("fmt ", std::string(16, '\0'))), SoundFontCheck::NotASoundFont},
        {"text", "plain text\n", SoundFontCheck::NotASoundFont},
        {"empty", "", SoundFontCheck::NotASoundFont},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(CheckSoundFont(path.string()), c.check) << c.what;
    }
    fs::remove(path);
    EXPECT_EQ(CheckSoundFont(path.string()), SoundFontCheck::NotASoundFont);  // gone
}

TEST(SoundFontFile, TheSoundFontsOfTheSystemAreComplete)
{
    for (const char* folder : {"/usr/share/sounds/sf2", "/usr/share/sounds/sf3"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            EXPECT_EQ(CheckSoundFont(entry.path().string()), SoundFontCheck::Complete) << entry.path();
        }
    }
}

}  // namespace
