// The texts of a Standard MIDI File, and the files refused: each length is checked against what
// is there.
#include "files/MidiFileTexts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/MidiFile.h"

namespace {

using Fault = MidiFileTexts::Fault;
using namespace std::string_literals;

// A number with its highest byte first, as the chunk lengths and the header's fields are stored:
// 500 in two bytes gives 0x01, then 0xF4.
std::string BigEndian(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

// The length is taken from the body, so a chunk made here is true to its size. A case that needs a
// wrong length cuts the finished bytes or puts the false length inside the body.
std::string Chunk(const std::string& name, const std::string& body)
{
    return name + BigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Six bytes of body: the format, the number of tracks and 500 ticks to the quarter note. The
// number of tracks is written as given, so a case may promise more than follow.
std::string Header(int format, int tracks)
{
    return Chunk("MThd", BigEndian(format, 2) + BigEndian(tracks, 2) + BigEndian(500, 2));
}

// A text event without the delta time that has to stand before it in a track. The length is of
// variable size, seven bits to a byte: 5 is one byte, 300 is 0x82 0x2C (2 * 128 + 44).
std::string Text(const std::string& text)
{
    std::vector<unsigned char> length;
    PutVariableLength(length, static_cast<std::uint32_t>(text.size()));
    return "\xFF\x01"s + std::string(length.begin(), length.end()) + text;
}

// A delta of 0 and the end-of-track event. The s suffix keeps the zero bytes; as a plain C string
// it would end at the first one and be empty.
const std::string kEnd = "\0\xFF\x2F\0"s;

// Two tracks, their texts played in time order: running status, one-byte messages, a system
// exclusive message, other meta events and a chunk of an unknown kind are read past.
TEST(MidiFileTexts, AreReadInTheOrderTheyPlayAcrossTracks)
{
    // Deltas add up within a track: "second" plays at tick 100 (0x64), "fourth" 200 ticks later
    // (0x81 0x48 is 128 + 72), at 300.
    const std::string conductor =
        "\0\xFF\x51\x03\x07\xA1\x20"s + "\x64"s + Text("second") + "\x81\x48"s + Text("fourth") + kEnd;
    // The second note has no status byte and takes 0x90 from the one before. It comes at tick 10,
    // where "first" plays too; 90 ticks on, "third" plays at 100, the same tick as "second", and
    // the order of the tracks decides between them.
    const std::string notes = "\0\x90\x3C\x7F"s + "\x0A\x3E\x7F"s + "\0\xC0\x05"s + "\0\xF0\x03\x7E\x7F\xF7"s + "\0"s +
                              Text("first") + "\x5A\x80\x3C\0"s + "\0"s + Text("third") + kEnd;
    // The unknown chunk stands between the tracks and is not among the two the header counts.
    const std::string file = Header(1, 2) + Chunk("MTrk", conductor) + Chunk("XFIH", "anything") + Chunk("MTrk", notes);
    const MidiFileTexts read = ReadMidiFileTexts(file);
    EXPECT_EQ(read.fault, Fault::None);
    EXPECT_EQ(read.texts, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

// What the recorder writes, a text longer than one length byte holds too, reads back whole.
TEST(MidiFileTexts, ReadBackWhatTheWriterWrote)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tovarin-texts-" + std::to_string(getpid()) + ".mid");
    const std::string line(300, 'x');
    {
        MidiFile file(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600));
        const std::string text = Text(line);
        const std::string place = Text("place");
        const unsigned char note[] = {0x90, 0x3C, 0x7F};
        file.Add(0, reinterpret_cast<const unsigned char*>(place.data()), place.size());
        file.Add(5, note, sizeof note);
        file.Add(20000, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        ASSERT_TRUE(file.Flush());
    }
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    std::filesystem::remove(path);
    const MidiFileTexts read = ReadMidiFileTexts(bytes.str());
    EXPECT_EQ(read.fault, Fault::None);
    EXPECT_EQ(read.texts, (std::vector<std::string>{"place", line}));
}

struct BadFile {
    const char* name;
    std::string bytes;
    Fault fault;
};

// Found by GoogleTest through the type's namespace, so that a failure shows the case's name and
// not its raw bytes.
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

class MidiFileRefusal : public testing::TestWithParam<BadFile> {};

// A refused file gives no texts at all, even those that could be read: in TrackPastTheEnd the text
// "place" is still whole.
TEST_P(MidiFileRefusal, SaysWhatIsWrong)
{
    const MidiFileTexts read = ReadMidiFileTexts(GetParam().bytes);
    EXPECT_EQ(read.fault, GetParam().fault);
    EXPECT_TRUE(read.texts.empty());
}

// 35 bytes: 14 of header, 8 of chunk head and 13 of track. Its first 10 end inside the header;
// without its last 3 the track's length points past the end. It has to stay above the table, which
// is initialised from it.
const std::string kGood = Header(0, 1) + Chunk("MTrk", "\0"s + Text("place") + kEnd);

// clang-format off
const BadFile kBadFiles[] = {
    {"NoHeader",             "RIFF....WAVE",                                                     Fault::Malformed},
    {"HeaderCutShort",       kGood.substr(0, 10),                                                Fault::CutShort},
    {"HeaderTooShort",       Chunk("MThd", "\0\0\0\1"s) + Chunk("MTrk", kEnd),                   Fault::Malformed},
    {"Format2",              Header(2, 1) + Chunk("MTrk", kEnd),                                 Fault::Malformed},
    {"TrackPastTheEnd",      kGood.substr(0, kGood.size() - 3),                                  Fault::CutShort},
    {"FewerTracksThanSaid",  Header(1, 2) + Chunk("MTrk", kEnd),                                 Fault::CutShort},
    {"TextPastItsTrack",     Header(0, 1) + Chunk("MTrk", "\0\xFF\x01\x40place"s + kEnd),        Fault::CutShort},
    {"DataWithoutStatus",    Header(0, 1) + Chunk("MTrk", "\0\x3C\x7F"s + kEnd),                 Fault::Malformed},
    {"StatusInPlaceOfData",  Header(0, 1) + Chunk("MTrk", "\0\x90\x3C\x90"s + kEnd),             Fault::Malformed},
    {"SystemMessage",        Header(0, 1) + Chunk("MTrk", "\0\xF8"s + kEnd),                     Fault::Malformed},
    {"DeltaOfFiveBytes",     Header(0, 1) + Chunk("MTrk", "\x81\x81\x81\x81\x01\x90\x3C\x7F"s + kEnd), Fault::Malformed},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, MidiFileRefusal, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
