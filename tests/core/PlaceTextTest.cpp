// The place as text: every field back bit for bit through the file and the line, and every kind of
// bad text refused on its line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <limits>
#include <string>

#include "core/PlaceHistory.h"
#include "core/PlaceText.h"
#include "tests/support/Tunings.h"

namespace {

// The fields not set here keep the defaults of Place, and no seed is set, so its file has no seed
// line and runs to 21 lines. The refusal cases below count on that: a seed added here would move
// every line number they expect by one.
Place StartPlace()
{
    Place place;
    place.centerX = -0.7454285;
    place.centerY = 0.113009;
    place.span = 1.6;
    place.dataLine = 40;
    place.spinPos = 40;
    place.transpose = -2;
    place.scaleHigh = 74;
    place.scaleLow = 36;
    place.tempoMs = 160;
    place.meter = 1;
    place.chordInterval = 12;
    return place;
}

// Every whole number at the far end of its range, the doubles with all their bits in use.
Place LongestPlace()
{
    // The largest double below 4 has all 52 fraction bits set, and a third repeats its pattern to
    // the last bit, so a digit lost in writing changes the value. The smallest denormal is the
    // least span a place can have, since a span of 0 is refused. The cut of 80 is a quarter of the
    // tempo of 320, as the pedal key sets it.
    Place place;
    place.centerX = -std::nextafter(4.0, 0.0);
    place.centerY = -1.0 / 3.0;
    place.span = std::numeric_limits<double>::denorm_min();
    place.dataLine = 79;
    place.spinPos = 80;
    place.scale = 6;
    place.modulation = 3;
    place.cellsModulated = 1;
    place.cellShift = -127;
    place.transpose = -128;
    place.scaleHigh = 127;
    place.scaleLow = 127;
    place.tempoMs = 320;
    place.cutMs = 80;
    place.meter = 3;
    place.voice = 39;
    place.reverb = 127;
    place.chorus = 127;
    place.modDepth = 127;
    place.chordInterval = 12;
    place.seed = std::numeric_limits<unsigned>::max();
    return place;
}

// Zoomed out far: the centre and span beyond the set, up to the largest region whose every pixel
// has finite coordinates.
Place FarOutPlace()
{
    // The pixel mapping multiplies the span by up to 40, half the picture's side, before it
    // divides by 40. With max / 64 that product is 40/64, or 0.625, of the largest double and
    // stays finite; the refused span of 0x1p+1020 gives 1.25 * 2^1025, which does not.
    Place place = StartPlace();
    place.centerX = -0x1.3p+40;
    place.centerY = 0x1.8p+2;
    place.span = std::numeric_limits<double>::max() / 64;
    return place;
}

// The place is taken by value, so the tuning goes on a copy and one builder can serve both a plain
// and a tuned case.
Place TunedPlace(Place place, const ScalaTuning& tuning)
{
    place.tuning = tuning;
    return place;
}

// Seed 0 must come back as a seed that is set, not as a place without one. The centre has 13 hex
// digits after the point, which is the full fraction of a double, at a small exponent.
Place SeededPlace()
{
    Place place = StartPlace();
    place.seed = 0;
    place.voice = Place::kNoVoice;
    place.centerX = 0x1.23456789abcdep-40;
    return place;
}

}  // namespace

// Test names show the place's line.
void PrintTo(const Place& place, std::ostream* os) { *os << PlaceLine(place); }

namespace {

class PlaceTextRoundTrip : public ::testing::TestWithParam<Place> {};

// The file and the line are read back apart, each from its own text, so that a fault in one form
// cannot hide behind the other.
TEST_P(PlaceTextRoundTrip, FileAndLineGiveBackEveryFieldBitForBit)
{
    const Place& place = GetParam();
    const PlaceReading file = ReadPlaceFile(PlaceFileText(place));
    ASSERT_TRUE(file.place) << PlaceProblemText(file.problem) << " on line " << file.line;
    EXPECT_EQ(*file.place, place);

    const std::string line = PlaceLine(place);
    // A tuning adds a list of degrees and a keyboard map whose lengths depend on the scale, so the
    // bound on the length holds for untuned places only. LongestPlace is the case that tests it
    // hardest.
    if (!place.tuning) {
        EXPECT_LT(line.size(), 200u) << line;
    }
    // Searching backwards from position 0 can match only at 0, so this asks whether the line
    // starts with the word.
    EXPECT_EQ(line.rfind("tovarin-place ", 0), 0u) << line;
    // The set is printable ASCII from the blank to the tilde. A line break, a tab or any byte of a
    // multibyte character fails here, which keeps the text one line that can be pasted anywhere.
    EXPECT_EQ(line.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                     "abcdefghijklmnopqrstuvwxyz{|}~"),
              std::string::npos)
        << line;
    const PlaceReading fromLine = ReadPlaceLine(line);
    ASSERT_TRUE(fromLine.place) << PlaceProblemText(fromLine.problem) << ": " << line;
    EXPECT_EQ(*fromLine.place, place);
}

INSTANTIATE_TEST_SUITE_P(Places, PlaceTextRoundTrip,
                         ::testing::Values(StartPlace(), LongestPlace(), SeededPlace(), FarOutPlace(),
                                           TunedPlace(StartPlace(), JustTuning()),
                                           TunedPlace(LongestPlace(), MappedTuning())));

// A place in equal temperament is written as before there were tunings, byte for byte, so the
// readers of then read it whole.
TEST(PlaceText, AnEqualTemperedPlaceIsWrittenAsBeforeTunings)
{
    // The seed is set so that its line, which is left out for a place without one, is part of the
    // fixed text too.
    Place place = StartPlace();
    place.seed = 7;
    EXPECT_EQ(PlaceFileText(place),
              "tovarin-place 1.0\n"
              "seed = 7\n"
              "centre-x = -0x1.7da8cdea033e8p-1\n"
              "centre-y = 0x1.cee2867275686p-4\n"
              "span = 0x1.999999999999ap+0\n"
              "scale = cscale\n"
              "data-line = 40\n"
              "spin = 40\n"
              "modulation = 0\n"
              "cells-modulated = 0\n"
              "cell-shift = 0\n"
              "transposition = -2\n"
              "scale-high = 74\n"
              "scale-low = 36\n"
              "tempo = 160\n"
              "cut = 0\n"
              "meter = 1\n"
              "voice = -1\n"
              "reverb = 0\n"
              "chorus = 0\n"
              "modulation-depth = 0\n"
              "chord-interval = 12\n");
    // The line packs the file's fields into groups in the same order: d is data-line and spin, k
    // runs from modulation to scale-low, p is tempo, cut and meter, and v runs from voice to
    // chord-interval. Values are told apart by position alone, so reordering a group would break
    // lines already written. Only the major version is given.
    EXPECT_EQ(PlaceLine(place),
              "tovarin-place 1 n=7 x=-0x1.7da8cdea033e8p-1 y=0x1.cee2867275686p-4 "
              "w=0x1.999999999999ap+0 s=cscale d=40,40 k=0,0,0,-2,74,36 p=160,0,1 v=-1,0,0,0,12");
}

// A tuned place says so in its minor version; the pitches of its keys come back from the values.
TEST(PlaceText, ATunedPlaceIsOfTheMinorVersionThatAddedTunings)
{
    const Place place = TunedPlace(StartPlace(), MappedTuning());
    const std::string text = PlaceFileText(place);
    EXPECT_EQ(text.rfind("tovarin-place 1.1\n", 0), 0u) << text;
    KeyTuning written;
    KeyTuning read;
    // MapKeys gives back something true when the tuning cannot be mapped, hence the ASSERT_FALSE
    // on a call that should succeed.
    ASSERT_FALSE(MapKeys(place.tuning, written));
    ASSERT_FALSE(MapKeys(ReadPlaceFile(text).place->tuning, read));
    EXPECT_EQ(read, written);
    // Keys the map leaves out must still be left out after reading, and key 69 must still sound.
    // Its pitch is in cents from key 0, 100 to a key in equal temperament: 6900 for 440 Hz, and
    // about 31.8 less, near 6868.2, for 432 Hz. The comparison is exact, since the values are
    // written without rounding.
    EXPECT_TRUE(read.unmapped.test(61) && read.unmapped.test(20) && !read.unmapped.test(69));
    EXPECT_EQ(read.cents[69], 6900.0 + 1200.0 * std::log2(432.0 / 440.0));
}

// Under a locale with a decimal comma the text is the same, and reads back the same.
// A locale with a decimal comma, made for the test where the machine has none (as a build machine
// with only C.UTF-8): its folder, or empty when it cannot be made.
std::string DecimalCommaLocaleFolder()
{
    // The process number keeps test programs running side by side out of each other's folders.
    const std::string folder = testing::TempDir() + "tovarin-locales-" + std::to_string(getpid());
    // The locale's name must be one that the test below tries, or making it would gain nothing.
    // The && lets the command succeed only when both the folder and the locale were made.
    const std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder +
                                "/de_DE.UTF-8' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? folder : std::string();
}

TEST(PlaceText, IsTheSameInAnyLocale)
{
    const Place place = LongestPlace();
    // The reference text, written before this test sets any locale. C's number functions take the
    // decimal point from LC_NUMERIC, so 1.6 could come out as 1,6 in German, and a comma also
    // separates the values of a group.
    const std::string text = PlaceFileText(place);
    // Gives back whether at least one of the locales could be set; setlocale returns null for one
    // the machine lacks, and that one is passed over.
    const auto tryLocales = [&] {
        bool tried = false;
        for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, locale) != nullptr) {
                tried = true;
                EXPECT_EQ(PlaceFileText(place), text) << locale;
                EXPECT_EQ(ReadPlaceFile(text).place, place) << locale;
            }
        }
        // The locale belongs to the whole process, so it is put back before any other test writes
        // or reads numbers.
        std::setlocale(LC_NUMERIC, "C");
        return tried;
    };
    if (tryLocales()) {
        return;
    }
    const std::string folder = DecimalCommaLocaleFolder();
    if (folder.empty()) {
        // GTEST_SKIP returns from the test, so LOCPATH is never set to an empty folder name.
        GTEST_SKIP() << "no locale with a decimal comma installed, and localedef cannot make one";
    }
    // setlocale reads LOCPATH at each call.
    setenv("LOCPATH", folder.c_str(), 1);
    // This is an EXPECT and not an ASSERT, so a failure still reaches the two lines that clean up.
    EXPECT_TRUE(tryLocales());
    // Locales looked up later must not be sought in the folder that is removed next.
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
}

// A later version may add keys and take decimal numbers typed by hand; a file in any order reads.
TEST(PlaceText, UnknownKeysAreIgnoredAndALaterMinorVersionReads)
{
    std::string text = PlaceFileText(StartPlace());
    // The first "1.0" followed by a line break is the header's, so only the version changes.
    text.replace(text.find("1.0\n"), 4, "1.7\n");
    text += "tuning-cents = 0 100 200\n\n";
    text.replace(text.find("tempo = 160"), 11, "tempo = 200");
    // Only the key and its equals sign are replaced, so the old hex value stays behind as the
    // value of an unknown key. One edit thus tests a decimal number, a blank and a carriage return
    // at a line's end, and an unknown key in the middle of the file with no blank after its equals
    // sign.
    text.replace(text.find("span = "), std::string("span = ").size(), "span = 1.6 \r\nignored-after =");
    const PlaceReading reading = ReadPlaceFile(text);
    ASSERT_TRUE(reading.place) << PlaceProblemText(reading.problem) << " on line " << reading.line;
    EXPECT_EQ(reading.place->tempoMs, 200);
    EXPECT_EQ(reading.place->span, 1.6);
}

// The name becomes part of the test's name, where gtest takes only letters, digits and
// underscores, and must be unique. The text is a std::string because one case holds NUL bytes.
// Lines count from 1.
struct BadText {
    const char* name;
    std::string text;
    PlaceProblem problem;
    int line;
};

// Line numbers of the start place's file: 1 the header, 2 to 4 the doubles, 5 the scale, 6 to 21
// the whole numbers in the order of the format.
std::string StartFileWith(const std::string& from, const std::string& to)
{
    // The first occurrence is replaced, and it has to exist: replace throws out_of_range when find
    // gives npos.
    std::string text = PlaceFileText(StartPlace());
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The key's line replaced by another.
std::string StartFileWithLine(const std::string& key, const std::string& line)
{
    std::string text = PlaceFileText(StartPlace());
    // The line break before the key ties the match to the start of a line, and the + 1 steps over
    // it, so the break stays in the text. The key must be in the file: npos + 1 is 0, which would
    // replace the header instead.
    const size_t start = text.find("\n" + key + " = ") + 1;
    text.replace(start, text.find('\n', start) - start, line);
    return text;
}

// The start place at another region.
std::string RegionFile(double centerX, double centerY, double span)
{
    // The writer does not check the region, so this can make files the reader must refuse. A
    // centre at the largest double and a span of 0x1p+1000 are each finite, but their sum
    // overflows; the refusal names the span's line, 4.
    Place place = StartPlace();
    place.centerX = centerX;
    place.centerY = centerY;
    place.span = span;
    return PlaceFileText(place);
}

// The start place with a tuning of these values: its lines 2 and 3.
std::string StartFileTuned(const std::string& degrees, const std::string& keyboardMap)
{
    return StartFileWith("tovarin-place 1.0\n",
                         "tovarin-place 1.1\ntuning = " + degrees + "\nkeyboard-map = " + keyboardMap + "\n");
}

// Gives the value once and then times - 1 more, with no comma at the end. With 129 it makes one
// degree more than the 128 keys.
std::string Repeated(const std::string& value, int times)
{
    std::string list = value;
    for (int i = 1; i < times; ++i) {
        list += "," + value;
    }
    return list;
}

// In the order of a Scala keyboard map: a size of 0 for keys that simply follow the degrees, first
// and last key, middle key, reference key and its frequency, and the octave's degree. With the
// single degree 2400.0 each key is 2400 cents above the one before, so key 127 lies 67 * 2400 =
// 160800 cents above key 60: the degree is accepted and the map's line is refused.
constexpr const char* kWholeMap = "0,0,127,60,60,261.6255653005986,0";

std::string StartFileCutAfter(size_t lines)
{
    const std::string text = PlaceFileText(StartPlace());
    size_t end = 0;
    for (size_t i = 0; i < lines; ++i) {
        end = text.find('\n', end) + 1;
    }
    return text.substr(0, end);
}

void PrintTo(const BadText& text, std::ostream* os) { *os << text.name; }

class PlaceTextRefusal : public ::testing::TestWithParam<BadText> {};

// A refused text gives no place at all, never one that is partly filled.
TEST_P(PlaceTextRefusal, NamesTheProblemAndItsLine)
{
    const PlaceReading reading = ReadPlaceFile(GetParam().text);
    EXPECT_FALSE(reading.place);
    EXPECT_EQ(reading.problem, GetParam().problem) << PlaceProblemText(reading.problem);
    EXPECT_EQ(reading.line, GetParam().line);
}

// The \x7f stands in a literal of its own because a hex escape takes in every hex digit after it,
// and the E of ELF is one. The length of 9 keeps the two NULs at the end. CutInALine ends in a
// value without a line break, which counts as a cut on that line and not as a chord interval of 1.
// A repeated key is reported where it comes the second time.
const BadText kBadFiles[] = {
    {"Text", "Dear diary,\nwe went to the sea.\n", PlaceProblem::NotAPlace, 1},
    {"Binary",
     std::string("\x7f"
                 "ELF\x02\x01\x01\0\0",
                 9),
     PlaceProblem::NotAPlace, 1},
    {"OlderMajor", StartFileWith("tovarin-place 1.0", "tovarin-place 0.9"), PlaceProblem::NotAPlace, 1},
    {"NewerMajor", StartFileWith("tovarin-place 1.0", "tovarin-place 2.0"), PlaceProblem::NewerVersion, 1},
    {"NoEquals", StartFileWith("meter = 1", "meter 1"), PlaceProblem::NotKeyValue, 16},
    {"TempoTooFast", StartFileWith("tempo = 160", "tempo = 19"), PlaceProblem::BadValue, 14},
    {"DataLineOutside", StartFileWith("data-line = 40", "data-line = 80"), PlaceProblem::BadValue, 6},
    {"NotANumber", StartFileWith("reverb = 0", "reverb = lots"), PlaceProblem::BadValue, 18},
    {"TrailingGarbage", StartFileWith("chorus = 0", "chorus = 0x"), PlaceProblem::BadValue, 19},
    {"SpanZero", StartFileWithLine("span", "span = 0"), PlaceProblem::BadValue, 4},
    {"SpanNegative", StartFileWithLine("span", "span = -0x1p-3"), PlaceProblem::BadValue, 4},
    {"CentreInfinite", StartFileWithLine("centre-x", "centre-x = inf"), PlaceProblem::BadValue, 2},
    {"CentreNaN", StartFileWithLine("centre-y", "centre-y = nan"), PlaceProblem::BadValue, 3},
    {"EdgePixelsPastTheDoubles", StartFileWithLine("span", "span = 0x1p+1020"), PlaceProblem::BadValue, 4},
    {"CentrePlusSpanPastTheDoubles", RegionFile(std::numeric_limits<double>::max(), 0, 0x1p+1000),
     PlaceProblem::BadValue, 4},
    {"UnknownScale", StartFileWith("scale = cscale", "scale = blues"), PlaceProblem::BadValue, 5},
    {"SeedTooLarge", StartFileWith("tovarin-place 1.0\n", "tovarin-place 1.0\nseed = 4294967296\n"),
     PlaceProblem::BadValue, 2},
    {"KeyTwice", StartFileWith("meter = 1\n", "meter = 1\nmeter = 2\n"), PlaceProblem::Repeated, 17},
    {"CutAtALineEnd", StartFileCutAfter(10), PlaceProblem::Missing, 11},
    {"CutInALine", StartFileWith("chord-interval = 12\n", "chord-interval = 1"), PlaceProblem::Missing, 21},
    {"HeaderOnly", "tovarin-place 1.0", PlaceProblem::NotAPlace, 1},
    {"DegreeAboveTheRange", StartFileTuned("100.0,12800.5", kWholeMap), PlaceProblem::BadValue, 2},
    {"DegreeBelow1To1", StartFileTuned("-100.0,1200.0", kWholeMap), PlaceProblem::BadValue, 2},
    {"NoDegree", StartFileTuned("100.0,,1200.0", kWholeMap), PlaceProblem::BadValue, 2},
    {"MoreDegreesThanKeys", StartFileTuned(Repeated("1200.0", 129), kWholeMap), PlaceProblem::BadValue, 2},
    {"KeysAboveTheRange", StartFileTuned("2400.0", kWholeMap), PlaceProblem::BadValue, 3},
    {"MapNamesADegreeTheScaleLacks", StartFileTuned("700.0,1200.0", "2,0,127,60,60,440,0,0,3"),
     PlaceProblem::BadValue, 3},
    {"MapKeyOutside", StartFileTuned("700.0,1200.0", "2,0,128,60,60,440,0,0,1"), PlaceProblem::BadValue, 3},
};

INSTANTIATE_TEST_SUITE_P(Files, PlaceTextRefusal, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The line with the values added at the end of each of its groups, as a later version may add.
std::string WithValuesAdded(const std::string& line, const std::string& added)
{
    // After the format's word and version.
    size_t start = line.find(' ', line.find(' ') + 1);
    // What comes before the first group is copied unchanged. Each turn then copies one group with
    // its leading blank and adds the values; the last group has no blank after it and is added on
    // return. With ",0", "tovarin-place 1 d=79,80 p=320,80,3" becomes "tovarin-place 1 d=79,80,0
    // p=320,80,3,0".
    std::string extended = line.substr(0, start);
    for (size_t space = line.find(' ', start + 1); space != std::string::npos; space = line.find(' ', space + 1)) {
        extended += line.substr(start, space - start) + added;
        start = space;
    }
    return extended + line.substr(start) + added;
}

TEST(PlaceText, TheLinePassesOverValuesALaterVersionAddsToAGroup)
{
    // This place has a seed, so that group is extended as well. It has no tuning, where one more
    // value would be one more degree and not something to pass over.
    const Place place = LongestPlace();
    for (const char* added : {",0", ",7,0x1p-3", ",future-word"}) {
        const std::string line = WithValuesAdded(PlaceLine(place), added);
        const PlaceReading reading = ReadPlaceLine(line);
        ASSERT_TRUE(reading.place) << PlaceProblemText(reading.problem) << ": " << line;
        EXPECT_EQ(*reading.place, place) << line;
    }
}

TEST(PlaceText, TheLineRefusesWhatIsNoPlaceLine)
{
    const std::string line = PlaceLine(LongestPlace());
    std::string outOfRangeBeforeAnAddedValue = WithValuesAdded(line, ",7");
    // A data line of 80 is one past the last, 79. Values added after it must not keep the known
    // ones from being checked.
    outOfRangeBeforeAnAddedValue.replace(outOfRangeBeforeAnAddedValue.find(" d=79,"), 6, " d=80,");
    // Dropping the last group is a missing key, while dropping only its last value leaves a group
    // that is too short, which is a bad value. The first 16 characters are the word, the version
    // and the blank after it, so the tuning cases put their groups before all others. Added values
    // may be unknown but not empty.
    const struct {
        std::string text;
        PlaceProblem problem;
    } cases[] = {
        {"https://example.org/a-song", PlaceProblem::NotAPlace},
        {"", PlaceProblem::NotAPlace},
        {"tovarin-place 2 x=0", PlaceProblem::NewerVersion},
        {line.substr(0, line.rfind(' ')), PlaceProblem::Missing},
        {line.substr(0, line.rfind(',')), PlaceProblem::BadValue},
        {line + " x=0", PlaceProblem::Repeated},
        {line + " nonsense", PlaceProblem::NotKeyValue},
        {WithValuesAdded(line, ","), PlaceProblem::BadValue},
        {WithValuesAdded(line, ",7,,8"), PlaceProblem::BadValue},
        {outOfRangeBeforeAnAddedValue, PlaceProblem::BadValue},
        {line.substr(0, 16) + "t=100.0,13000.0 " + line.substr(16), PlaceProblem::BadValue},
        {line.substr(0, 16) + "t=700.0,1200.0 m=2,0,127,60,60,440,0,0,3 " + line.substr(16), PlaceProblem::BadValue},
    };
    for (const auto& c : cases) {
        const PlaceReading reading = ReadPlaceLine(c.text);
        EXPECT_FALSE(reading.place) << c.text;
        EXPECT_EQ(reading.problem, c.problem) << c.text;
    }
    EXPECT_TRUE(ReadPlaceLine("  " + line + "\n").place) << "blanks around a pasted line";
}

// The centre differs for every n, so regions 80 steps apart are still told apart although their
// data line and spin position repeat.
PlaceRegion Region(int n) { return {n * 0.5, -n * 0.25, 1.0 / (n + 1), n % 80, n % 80 + 1}; }

// Back goes through every region shown, forward comes back; a new region forgets the way forward.
TEST(PlaceHistory, GoesBackAndForwardOverManyStepsAndNothingHappensAtTheEnds)
{
    PlaceHistory history;
    constexpr int kSteps = 150;
    for (int n = 0; n <= kSteps; ++n) {
        history.Shown(Region(n));
        history.Shown(Region(n));  // a repaint of the same region is no step
    }
    // The history stands at region 150, so the first step back gives 149. Had the second Shown of
    // each region counted, every other step would give the same region again.
    for (int n = kSteps - 1; n >= 0; --n) {
        EXPECT_EQ(history.Back(), Region(n));
    }
    EXPECT_FALSE(history.Back());
    // The refused step back left the history at region 0, so forward gives 1.
    EXPECT_EQ(history.Forward(), Region(1));
    EXPECT_EQ(history.Forward(), Region(2));
    // Shown while standing at region 2, this drops regions 3 to 150 and follows 2 directly, so
    // there is nothing ahead and back gives 2.
    history.Shown(Region(1000));
    EXPECT_FALSE(history.Forward());
    EXPECT_EQ(history.Back(), Region(2));
}

}  // namespace
