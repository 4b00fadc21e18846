/*
 * Checks how CheckSoundFont sorts paths into complete, incomplete, not a SoundFont and not a file.
 * Small helpers build RIFF data in memory, from chunks to lists to a whole font, and the constants
 * join these into one minimal complete font. The first test writes variants of that font to a
 * temporary file and checks each; the others try paths that are not regular files and the fonts
 * installed on the machine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "midi/SoundFontFile.h"

namespace {

namespace fs = std::filesystem;

// A chunk, padded to an even length unless told not to, as some writers leave the pad out.
std::string Chunk(const std::string& id, const std::string& body, bool padded = true)
{
    std::string chunk = id;
    // The size goes low byte first and counts the body alone, without the pad: 301 becomes 2D 01
    // 00 00.
    for (int i = 0; i < 4; ++i) {
        chunk += static_cast<char>((body.size() >> (8 * i)) & 0xFF);
    }
    return chunk + body + (padded && body.size() % 2 ? std::string(1, '\0') : "");
}

// Lists and the RIFF chunk follow one another with no pad.
std::string List(const std::string& form, const std::string& chunks) { return Chunk("LIST", form + chunks, false); }

// The form's four letters count in the size, so a file holds the size plus 8 bytes.
std::string Riff(const std::string& form, const std::string& chunks) { return Chunk("RIFF", form + chunks, false); }

std::string Zeros(size_t bytes) { return std::string(bytes, '\0'); }

// A table of one record and the one that ends it, which points past the first's bag.
std::string Records(size_t recordBytes, size_t bagAt)
{
    std::string records = Zeros(2 * recordBytes);
    // The low byte of the closing record's bag index: for phdr, 38 + 24 puts it at byte 62 of 76.
    records[recordBytes + bagAt] = 1;
    return records;
}

// The least FluidSynth loads: version 2.1, one preset, one instrument and one sample; the
// samples of an odd length.
const std::string kInfo = List("INFO", Chunk("ifil", std::string("\2\0\1\0", 4)) + Chunk("INAM", "Test"));
// With 301 bytes the smpl chunk needs a pad: 8 + 301 + 1 makes 310, and the list's size 314.
// Without the pad the list's size is 313, and the next list starts at an odd offset.
const std::string kOddSamples(301, 'S');
const std::string kSamples = List("sdta", Chunk("smpl", kOddSamples));
// shdr must stay last: the case cut in a chunk's header counts back from the file's end.
const std::string kPresets =
    List("pdta", Chunk("phdr", Records(38, 24)) + Chunk("pbag", Zeros(8)) + Chunk("pmod", Zeros(10)) +
                     Chunk("pgen", Zeros(4)) + Chunk("inst", Records(22, 20)) + Chunk("ibag", Zeros(8)) +
                     Chunk("imod", Zeros(10)) + Chunk("igen", Zeros(4)) + Chunk("shdr", Zeros(92)));
const std::string kComplete = Riff("sfbk", kInfo + kSamples + kPresets);

// As FluidSynth 2.3 reads them.
TEST(SoundFontFile, AFileCutShortOrWithChunksThatDoNotFitIsIncomplete)
{
    const fs::path path = fs::temp_directory_path() / ("tovarin-sf2-" + std::to_string(getpid()));
    std::string overrun = kComplete;
    // Past the 12-byte RIFF header, the INFO list and the letters LIST lies the size's low byte.
    // It goes from 3A to 3B with no carry, so the list claims the first byte of the next one.
    overrun[12 + kInfo.size() + 4] += 1;  // the samples' list one byte longer
    struct Case {
        const char* what;
        std::string bytes;
        SoundFontCheck check;
    };
    // Cuts leave the RIFF size as it was. Cutting 96 bytes leaves 4 of the last chunk's 100, its
    // id without a size.
    const Case cases[] = {
        {"complete", kComplete, SoundFontCheck::Complete},
        {"samples without their pad", Riff("sfbk", kInfo + List("sdta", Chunk("smpl", kOddSamples, false)) + kPresets),
         SoundFontCheck::Complete},
        {"a list after the parts", Riff("sfbk", kInfo + kSamples + kPresets + List("xtra", "")),
         SoundFontCheck::Complete},
        {"with bytes after it", kComplete + "tail", SoundFontCheck::Incomplete},
        {"an odd list padded",
         Riff("sfbk", kInfo + Chunk("LIST", "sdta" + Chunk("smpl", kOddSamples, false)) + kPresets),
         SoundFontCheck::Incomplete},
        {"parts out of order", Riff("sfbk", kInfo + kPresets + kSamples), SoundFontCheck::Incomplete},
        {"cut in the samples", kComplete.substr(0, 12 + kInfo.size() + 100), SoundFontCheck::Incomplete},
        {"cut in a chunk's header", kComplete.substr(0, kComplete.size() - 96), SoundFontCheck::Incomplete},
        {"cut by a byte", kComplete.substr(0, kComplete.size() - 1), SoundFontCheck::Incomplete},
        {"headers alone", kComplete.substr(0, 12), SoundFontCheck::Incomplete},
        {"a list longer than its chunks", overrun, SoundFontCheck::Incomplete},
        {"no presets", Riff("sfbk", kInfo + kSamples), SoundFontCheck::Incomplete},
        {"a chunk that is no list", Riff("sfbk", kInfo + kSamples + Chunk("pdta", "")), SoundFontCheck::Incomplete},
        {"a WAV file", Riff("WAVE", Chunk("fmt ", Zeros(16))), SoundFontCheck::NotASoundFont},
        {"text", "plain text\n", SoundFontCheck::NotASoundFont},
        {"empty", "", SoundFontCheck::NotASoundFont},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the check reads them. Opening it again empties the file of the case before.
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(CheckSoundFont(path.string()), c.check) << c.what;
    }
    // The next test makes a folder of this same name, which a file left here would prevent.
    fs::remove(path);
}

// None of them is read: a FIFO with no writer would block an open for good.
TEST(SoundFontFile, WhatIsNotARegularFileIsNotRead)
{
    const fs::path folder = fs::temp_directory_path() / ("tovarin-sf2-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path fifo = folder / "fifo.sf2";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {fifo, folder, folder / "gone.sf2", fs::path("/dev/zero")}) {
        EXPECT_EQ(CheckSoundFont(path.string()), SoundFontCheck::NotAFile) << path;
    }
    fs::remove_all(folder);
}

TEST(SoundFontFile, TheSoundFontsOfTheSystemAreComplete)
{
    for (const char* folder : {"/usr/share/sounds/sf2", "/usr/share/sounds/sf3"}) {
        std::error_code error;
        // With the error code, a folder that is missing gives an empty range instead of throwing,
        // so a machine without these fonts passes.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            EXPECT_EQ(CheckSoundFont(entry.path().string()), SoundFontCheck::Complete) << entry.path();
        }
    }
}

}  // namespace
