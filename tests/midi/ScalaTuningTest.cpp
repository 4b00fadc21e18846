// Scala scales and keyboard maps against the pitches their definitions give, worked out here from
// the ratios and frequencies; the files that are refused, with their lines; the tuning messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "midi/ScalaTuning.h"
#include "midi/TuningMessages.h"

namespace {

namespace fs = std::filesystem;

// For pitches that can be computed without a rounded decimal in the file; it leaves room only for
// floating-point error.
constexpr double kExact = 1e-9;     // cents
constexpr double kRounding = 1e-6;  // a pitch written in cents with six decimals

// An octave, ratio 2, is 1200 cents and an equal-tempered semitone 100; 3/2 gives about 701.955.
double Cents(double ratio) { return 1200.0 * std::log2(ratio); }
// Cents above key 0 of a frequency: A4, key 69, at 440 Hz.
double CentsOfFrequency(double hertz) { return 6900.0 + Cents(hertz / 440.0); }

// The scale lists degrees 1 to 12. Degree 0, 1/1, is implied and not written, and the last pitch,
// 2/1, is the period at which the pattern repeats.
const char* const kJustScale =
    "! just.scl\n"
    "!\n"
    "5-limit just intonation\n"
    " 12\n"
    "!\n"
    " 16/15\n 9/8\n 6/5\n 5/4\n 4/3\n 45/32\n 3/2\n 8/5\n 5/3\n 9/5\n 15/8\n 2/1\n";
// Indexed by semitone steps above C, 0 to 11. It starts with the implied 1/1 and leaves out 2/1,
// since the tests add whole octaves separately.
const double kJustRatios[] = {1.0,       16.0 / 15, 9.0 / 8, 6.0 / 5, 5.0 / 4, 4.0 / 3,
                              45.0 / 32, 3.0 / 2,   8.0 / 5, 5.0 / 3, 9.0 / 5, 15.0 / 8};

// Owns the files of one test and deletes them when it goes out of scope, so it must outlive each
// load that reads them.
struct TempFiles {
    ~TempFiles()
    {
        for (const fs::path& path : paths) {
            fs::remove(path);
        }
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        // The process id keeps test programs running side by side from writing over each other's
        // files. Within one process the same name gives the same path again.
        paths.push_back(fs::temp_directory_path() / ("tovarin-" + std::to_string(getpid()) + "-" + name));
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is returned. Binary mode keeps CR LF as written.
        std::ofstream(paths.back(), std::ios::binary) << text;
        return paths.back().string();
    }
    std::vector<fs::path> paths;
};

// An empty text stands for no file and is passed on as an empty path. The files are deleted on
// return; the tuning is a value and does not need them.
KeyTuning Load(const std::string& scale, const std::string& map = {})
{
    TempFiles files;
    KeyTuning tuning;
    const std::string why = LoadTuning(scale.empty() ? "" : files.Write("t.scl", scale),
                                       map.empty() ? "" : files.Write("t.kbm", map), tuning);
    EXPECT_EQ(why, "");
    return tuning;
}

TEST(ScalaTuning, GivesEachKeyThePitchItsFilesDefine)
{
    const double justMiddleC = 6000.0;
    // A diatonic just scale with A4 at 432 Hz, the black keys and the keys outside 21..108 left out.
    const std::string diatonic = "diatonic\n7\n9/8\n5/4\n4/3\n3/2\n5/3\n15/8\n2/1\n";
    // The header reads: pattern of 12 keys, keys 21 to 108 mapped, pattern starting at key 60, key
    // 69 at 432 Hz, octave at degree 7. A is 9 steps above C, and entry 9 of the pattern is degree
    // 5, which is 5/3.
    const std::string map =
        "! A 12-key pattern on C, A as reference\n"
        "12\n21\n108\n60\n69\n432.0\n7\n"
        "! mapping\n"
        "0\nx\n1\nx\n2\n3\nx\n4\nx\n5\nx\n6\n";
    // The reference is a little below 6900 cents, about 6868.23. C lies 5/3, about 884.36 cents,
    // under it, so about 5983.87.
    const double a432 = CentsOfFrequency(432.0);
    const double c432 = a432 - Cents(5.0 / 3);
    const struct {
        const char* what;
        std::string scale;
        std::string map;
        std::function<double(int)> expected;  // NaN: unmapped, at its equal-tempered pitch
    } cases[] = {
        {"twelve equal steps in cents",
         "12-TET\n12\n100.0\n200.\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n"
         "900.0\n1000.0\n1100.0\n1200.0\n",
         {},
         [](int key) { return key * 100.0; }},
        {"5-limit just intonation",
         kJustScale,
         {},
         [&](int key) {
             // Integer division rounds towards zero, so steps below middle C need their own branch
             // to round down. Key 59 has steps -1, octave -1 and index 11; key 48 has steps -12,
             // octave -1 and index 0.
             const int steps = key - 60;
             const int octave = steps >= 0 ? steps / 12 : -((11 - steps) / 12);
             return justMiddleC + 1200.0 * octave + Cents(kJustRatios[steps - 12 * octave]);
         }},
        {"19 equal steps, one a key",
         "19-TET\n19\n" +
             [] {
                 std::string lines;
                 // std::to_string writes six decimals, so step 1 becomes 63.157895, which is why
                 // the comparison uses kRounding. The period is written as 2/1 and is exact, so
                 // the rounding does not add up from octave to octave.
                 for (int step = 1; step <= 19; ++step) {
                     lines += step == 19 ? "2/1\n" : std::to_string(step * 1200.0 / 19) + "\n";
                 }
                 return lines;
             }(),
         {},
         [](int key) { return 6000.0 + (key - 60) * 1200.0 / 19; }},
        {"keyboard map with unmapped keys and A at 432 Hz", diatonic, map,
         [&](int key) {
             // The black keys hold NaN, which passes through Cents and the additions below, so the
             // result itself marks the key as unmapped.
             const double degreeRatios[] = {1.0, NAN,     9.0 / 8, NAN,     5.0 / 4, 4.0 / 3,
                                            NAN, 3.0 / 2, NAN,     5.0 / 3, NAN,     15.0 / 8};
             if (key < 21 || key > 108) {
                 // NAN is a float, and a lambda without a stated return type needs all its returns
                 // to be of one type, here double.
                 return double(NAN);
             }
             const int steps = key - 60;
             const int octave = steps >= 0 ? steps / 12 : -((11 - steps) / 12);
             return c432 + 1200.0 * octave + Cents(degreeRatios[steps - 12 * octave]);
         }},
        {"a map of size 0 moves the reference only",
         {},
         "0\n1\n127\n60\n69\n432\n0\n",
         [&](int key) { return key < 1 ? double(NAN) : a432 + (key - 69) * 100.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyTuning tuning = Load(c.scale, c.map);
        for (int key = 0; key < KeyTuning::kKeys; ++key) {
            const double expected = c.expected(key);
            // Whether the expected pitch is NaN must agree with the unmapped bit for each key, so
            // a key mapped by mistake fails as surely as one left out.
            EXPECT_EQ(tuning.unmapped.test(key), std::isnan(expected)) << key;
            EXPECT_NEAR(tuning.cents[key], std::isnan(expected) ? key * 100.0 : expected, kRounding) << key;
        }
    }
}

TEST(ScalaTuning, EqualTemperamentAndTheDefaultMapGiveTodaysPitchesExactly)
{
    const KeyTuning tuning = Load("12 equal\n12\n" + [] {
        std::string lines;
        for (int step = 1; step <= 12; ++step) {
            // The ".0" matters: a pitch with a point is read as cents, while a bare 100 would be
            // the ratio 100/1.
            lines += std::to_string(step * 100) + ".0\n";
        }
        return lines;
    }());
    for (int key = 0; key < KeyTuning::kKeys; ++key) {
        EXPECT_NEAR(tuning.cents[key], key * 100.0, kExact) << key;
    }
    EXPECT_TRUE(tuning.unmapped.none());
}

// The same scale written as ratios and as cents, with Scala's latitude: comments anywhere, text
// after a value, blank description, CR LF line ends, trailing blank lines.
TEST(ScalaTuning, RatiosAndCentsOfOneScaleGiveOneTuning)
{
    // The blank second line is the description, so the count comes on the third. The last pitch, a
    // bare 2, is the ratio 2/1.
    const KeyTuning ratios = Load(
        "!\n\n 12 ! notes\n2187/2048 C#\n9/8\n32/27\n! E next\n81/64\n4/3\n729/512\n3/2\n6561/4096\n27/16\n16/9\n"
        "243/128\n2\n\n");
    const KeyTuning cents = Load(
        "Pythagorean in cents\r\n12\r\n113.685\r\n203.910\r\n294.135\r\n407.820\r\n498.045\r\n611.730\r\n"
        "701.955\r\n815.640\r\n905.865\r\n996.090\r\n1109.775\r\n1200.000\r\n");
    for (int key = 0; key < KeyTuning::kKeys; ++key) {
        EXPECT_NEAR(ratios.cents[key], cents.cents[key], 0.001) << key;  // cents written to three places
    }
    // Key 67 is seven steps above middle C, where the scale has 3/2: about 6701.955 cents. The
    // ratio file has no rounded decimals, so the tight tolerance holds.
    EXPECT_NEAR(ratios.cents[67], 6000.0 + Cents(1.5), kExact);
}

TEST(ScalaTuning, RefusesABadFileNamingItsLine)
{
    const std::string map7 = "12\n0\n127\n60\n60\n261.6256\n12\n";
    const struct {
        const char* what;
        std::string scale;
        std::string map;
        std::string complaint;  // after "FILE"
    } cases[] = {
        {"a word for a pitch", "s\n2\n9/8\nfifth\n", {}, "t.scl:4: 'fifth' is neither a ratio nor a pitch in cents"},
        {"cents that are no number", "s\n1\n1.2.3\n", {}, "t.scl:3: '1.2.3' is not a pitch in cents"},
        {"a ratio of zero", "! c\ns\n2\n0/1\n2/1\n", {}, "t.scl:4: the ratio '0/1' is not above zero"},
        {"a denominator of zero", "s\n1\n3/0\n", {}, "t.scl:3: the ratio '3/0' is not above zero"},
        {"a negative ratio", "s\n2\n-3/2\n2/1\n", {}, "t.scl:3: the ratio '-3/2' is negative"},
        {"no count", "s\ntwelve\n", {}, "t.scl:2: 'twelve' is not a count of pitches"},
        {"more degrees than keys", "s\n129\n", {}, "t.scl:2: more degrees (129) than keys (128)"},
        {"fewer pitches than the count", "s\n3\n9/8\n5/4\n", {}, "t.scl:4: the file ends after 2 of 3 pitches"},
        {"more pitches than the count", "s\n1\n2/1\n3/1\n", {}, "t.scl:4: more pitches than the count, 1"},
        {"a pitch above 128 semitones", "s\n2\n12800.5\n2/1\n", {}, "t.scl:3: a pitch outside 0 to 128 semitones"},
        {"a pitch below 1/1", "s\n2\n-100.0\n2/1\n", {}, "t.scl:3: a pitch outside 0 to 128 semitones"},
        {"a period of 1/1", "s\n1\n0.0\n", {}, "t.scl:3: the last pitch, the period, is not above 1/1"},
        {"keys beyond the range",
         "pentatonic\n5\n9/8\n5/4\n3/2\n5/3\n2/1\n",
         {},
         "t.scl: key 0 would sound at -84.00 semitones, a pitch outside 0 to 128 semitones (a keyboard map can leave "
         "it "
         "out)"},
        {"keys beyond the range of a map", "pentatonic\n5\n9/8\n5/4\n3/2\n5/3\n2/1\n", "0\n40\n127\n60\n60\n440\n0\n",
         "t.kbm: key 85 would sound at 129.00 semitones, a pitch outside 0 to 128 semitones (a keyboard map can leave "
         "it out)"},
        {"a map naming a degree the scale lacks", kJustScale, map7 + "0\n13\n",
         "t.kbm:9: degree 13, but the scale has 12"},
        {"a formal octave the scale lacks", kJustScale, "1\n0\n127\n60\n60\n261.6\n14\n0\n",
         "t.kbm:7: degree 14, but the scale has 12"},
        {"more degrees than the map has keys",
         {},
         "2\n0\n127\n60\n60\n440\n0\n0\n1\n2\n",
         "t.kbm:10: more degrees than keys: the map has 2"},
        {"a key out of range", {}, "0\n0\n128\n", "t.kbm:3: '128' is not a last key (0 to 127)"},
        {"first above last", {}, "0\n90\n80\n60\n60\n440\n0\n", "t.kbm:3: the first key is above the last"},
        {"a frequency of zero", {}, "0\n0\n127\n60\n60\n0.0\n0\n", "t.kbm:6: '0.0' is not a frequency in Hz"},
        {"an unmapped reference", {}, "12\n0\n127\n60\n61\n440\n0\n0\nx\n", "t.kbm:5: the reference key is unmapped"},
        {"a map that ends early", {}, "! m\n0\n0\n127\n", "t.kbm:4: no middle key"},
        {"a map degree that is no number",
         {},
         "1\n0\n127\n60\n60\n440\n0\ny\n",
         "t.kbm:8: 'y' is neither a scale degree nor x"},
    };
    // In the two range cases five keys make an octave. Key 0 is 60 keys, 12 octaves, below middle
    // C: 60 - 144 = -84 semitones. With key 60 at 440 Hz, semitone 69, key 85 is 25 keys or 5
    // octaves up: 69 + 60 = 129.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFiles files;
        const std::string scale = c.scale.empty() ? "" : files.Write("t.scl", c.scale);
        const std::string map = c.map.empty() ? "" : files.Write("t.kbm", c.map);
        KeyTuning tuning;
        const std::string why = LoadTuning(scale, map, tuning);
        // Builds the start of the path that TempFiles::Write gives its files, so each complaint
        // can be listed from the short file name on.
        const std::string prefix = fs::temp_directory_path().string() + "/tovarin-" + std::to_string(getpid()) + "-";
        EXPECT_EQ(why, prefix + c.complaint);
    }
}

// Another user may leave a FIFO, a folder or a huge file where a tuning was: it is refused at once.
TEST(ScalaTuning, ReadsOnlyARegularFileOfATuningsSize)
{
    TempFiles files;
    const std::string fifo = files.Write("fifo.scl", "");
    // Write is called only to have the path removed at the end of the test. The file itself must
    // go first, because mkfifo fails on a path that exists.
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = files.Write("huge.scl", "");
    // Grows the empty file to 2 MiB, 2097152 bytes, without writing any text.
    fs::resize_file(huge, 2 << 20);
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {fifo, "not a regular file"},
        {fs::temp_directory_path().string(), "not a regular file"},
        {huge, "too large for a tuning"},
        {fs::temp_directory_path() / "tovarin-no-such.scl", "No such file or directory"},
    };
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a loader
    // that did so would hang the test instead of failing it. Each path is tried as a scale and as
    // a map, since the message names which of the two could not be read.
    for (const auto& c : cases) {
        KeyTuning tuning;
        EXPECT_EQ(LoadTuning(c.path, "", tuning), "cannot read tuning '" + c.path + "': " + c.why);
        EXPECT_EQ(LoadTuning("", c.path, tuning), "cannot read keyboard map '" + c.path + "': " + c.why);
    }
}

// Each shipped file against the intervals that define it, above its C (key 60, middle C).
TEST(ScalaTuning, ShippedTuningsHoldTheIntervalsThatDefineThem)
{
    // Twelve pure fifths overshoot seven octaves by 531441/524288, about 23.46 cents. The one
    // fifth that closes the circle takes the whole of it: 701.955 - 23.460 = 678.495.
    const double wolfFifth = Cents(1.5) - Cents(531441.0 / 524288);  // G# to Eb, a Pythagorean comma flat
    // Four of these fifths make 5/1, a pure major third and two octaves, so one is a quarter of
    // 2786.314 cents, about 696.578.
    const double meantoneFifth = Cents(5.0) / 4;
    const struct {
        const char* file;
        int lowKey;
        int highKey;
        double cents;
    } cases[] = {
        {"just.scl", 60, 64, Cents(5.0 / 4)},
        {"just.scl", 60, 70, Cents(9.0 / 5)},
        {"just.scl", 60, 66, Cents(45.0 / 32)},
        {"pythagorean.scl", 62, 69, Cents(1.5)},
        {"pythagorean.scl", 61, 68, Cents(1.5)},
        {"pythagorean.scl", 68, 75, wolfFifth},
        {"pythagorean.scl", 60, 64, Cents(81.0 / 64)},
        {"meantone.scl", 60, 64, Cents(5.0 / 4)},
        {"meantone.scl", 63, 70, meantoneFifth},
        {"meantone.scl", 61, 68, meantoneFifth},
        {"19-tone.scl", 60, 61, 1200.0 / 19},
        {"19-tone.scl", 60, 79, 1200.0},
        {"pentatonic-just.scl", 60, 62, Cents(9.0 / 8)},
        {"pentatonic-just.scl", 64, 69, Cents(4.0 / 3)},
        {"pentatonic-just.scl", 57, 64, Cents(1.5)},
        {"pentatonic-just.scl", 57, 65, Cents(8.0 / 5)},
        {"pentatonic-just.scl", 60, 71, Cents(15.0 / 8)},
        {"pentatonic-just.scl", 60, 61, 100.0},
    };
    for (const auto& c : cases) {
        KeyTuning tuning;
        ASSERT_EQ(LoadTuning(std::string(TOVARIN_TUNINGS_DIR) + "/" + c.file, "", tuning), "");
        // Only the distance between the two keys is compared, so the check does not depend on the
        // pitch the whole tuning is set at.
        EXPECT_NEAR(tuning.cents[c.highKey] - tuning.cents[c.lowKey], c.cents, kRounding)
            << c.file << " keys " << c.lowKey << " to " << c.highKey;
    }
}

// F0 7F <device> 08 02 <program> <count> (<key> <semitone> <fraction MSB> <fraction LSB>)... F7.
TEST(TuningMessages, CarryEveryKeyInTheStandardsLayout)
{
    const KeyTuning tuning = Load(kJustScale);
    const std::vector<SystemExclusive> messages = TuningMessages(tuning);
    // The count is a single data byte of at most 127, so the 128 keys cannot go in one message:
    // the first carries keys 0 to 126 and the second key 127.
    ASSERT_EQ(messages.size(), 2u);
    const size_t counts[] = {127, 1};
    int key = 0;
    for (size_t m = 0; m < messages.size(); ++m) {
        const SystemExclusive& bytes = messages[m];
        // Seven bytes of header, four for each key and the closing F7: 516 bytes for the first
        // message and 12 for the second.
        ASSERT_EQ(bytes.size(), 7 + 4 * counts[m] + 1);
        EXPECT_EQ(SystemExclusive(bytes.begin(), bytes.begin() + 7),
                  (SystemExclusive{0xF0, 0x7F, 0x7F, 0x08, 0x02, 0x00, static_cast<BYTE>(counts[m])}));
        EXPECT_EQ(bytes.back(), 0xF7);
        // The key number runs on from the first message into the second and is not set back. The
        // condition i + 1 < size stops the loop before the closing F7.
        for (size_t i = 7; i + 1 < bytes.size(); i += 4, ++key) {
            EXPECT_EQ(bytes[i], key);
            // Data bytes hold seven bits, so the fraction is split in two: the high part counts
            // 128 each, and the whole is in steps of 1/16384 semitone.
            const double semitones = bytes[i + 1] + (bytes[i + 2] * 128 + bytes[i + 3]) / 16384.0;
            // Half a step, about 0.003 cents, is the most that rounding to the nearest step can be
            // off; cutting the fraction short instead would go past it on some keys.
            EXPECT_NEAR(semitones * 100.0, tuning.cents[key], 100.0 / 16384 / 2) << key;
        }
    }
    // E above middle C, 5/4: 6386.3137 cents, 63 semitones and 14142/16384.
    EXPECT_EQ(SystemExclusive(messages[0].begin() + 7 + 4 * 64, messages[0].begin() + 7 + 4 * 65),
              (SystemExclusive{64, 63, 110, 62}));
    // Equal temperament is the keys themselves, with no fraction.
    const SystemExclusive equal = TuningMessages(KeyTuning::EqualTemperament())[1];
    // The second message holds key 127 alone: the key, semitone 127, two zero fraction bytes and
    // the end byte.
    EXPECT_EQ(SystemExclusive(equal.begin() + 7, equal.end()), (SystemExclusive{127, 127, 0, 0, 0xF7}));
}

}  // namespace
