/*
 * Turns the text of a scale and of a keyboard map into one pitch in cents for each MIDI key, or
 * into a complaint that names the line at fault. LoadTuning reads each file whole, parses it, and
 * hands the two results to MapKeys, which can also be run later on a kept ScalaTuning. The parsers
 * check what one file can show by itself; whether the map's degrees exist in the scale is left to
 * MapKeys, since it sees both. Line numbers are stored beside the values so that this later check
 * can still point into the map. An empty string or an empty optional means success throughout.
 */
#include "midi/ScalaTuning.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSemitonesPerOctave = 12;
constexpr double kCentsPerOctave = 1200.0;
constexpr int kA4Key = 69;
constexpr double kA4Frequency = 440.0;
// Published scales are a few kilobytes; a larger file is not a tuning.
constexpr off_t kMaxFileBytes = 1 << 20;
// Stands alone as ParsePitch's complaint and inside a longer sentence in MapKeys, so it has to
// read as a phrase.
const char* const kOutOfRange = "a pitch outside 0 to 128 semitones";

// The file's lines without their ends, numbered from 1, skipping comments.
class Lines {
public:
    // The view is not copied: the text must outlive this object and the lines it hands out.
    explicit Lines(std::string_view text) : m_text(text) {}
    // False at the end.
    bool Next(std::string_view& line)
    {
        while (m_pos < m_text.size()) {
            // A last line without a newline ends at the end of the text. After a final newline
            // m_pos equals the size, so no extra empty line is reported.
            const size_t end = std::min(m_text.find('\n', m_pos), m_text.size());
            line = m_text.substr(m_pos, end - m_pos);
            m_pos = end + 1;
            ++m_number;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Blank lines are returned, not skipped, because each parser treats them differently.
            // Comments are skipped but already counted, so numbers match the file.
            if (line.empty() || line.front() != '!') {
                return true;
            }
        }
        return false;
    }
    // The line last read, comments included; at the end it stays on the file's last line, and it
    // is 0 for an empty text.
    int Number() const { return m_number; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    int m_number = 0;
};

// The line's first word: its value; what follows it is a comment.
std::string_view FirstWord(std::string_view line)
{
    const char* const kBlank = " \t";
    const size_t start = line.find_first_not_of(kBlank);
    if (start == std::string_view::npos) {
        return {};
    }
    line.remove_prefix(start);
    return line.substr(0, line.find_first_of(kBlank));
}

template <typename Number>
bool ParseWhole(std::string_view word, Number& value)
{
    // from_chars takes no leading blank or plus sign and ignores the locale, so a decimal comma is
    // refused everywhere. The end check refuses trailing characters, as in "12a".
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && !word.empty();
}

// Empty when the word is a pitch in cents or a ratio above 1/1.
std::string ParsePitch(std::string_view word, double& cents)
{
    // The dot alone decides the format: "2.0" is two cents, while "2" is the ratio 2/1, 1200
    // cents.
    if (word.find('.') != std::string_view::npos) {
        if (!ParseWhole(word, cents) || !std::isfinite(cents)) {
            return "'" + std::string(word) + "' is not a pitch in cents";
        }
    } else {
        if (!word.empty() && word.front() == '-') {
            return "the ratio '" + std::string(word) + "' is negative";
        }
        const size_t slash = word.find('/');
        std::uint64_t numerator = 0;
        std::uint64_t denominator = 1;
        // Without a slash, substr takes the whole word and the denominator stays 1. A number too
        // large for 64 bits fails here too, as does "3/" with its empty second half.
        if (!ParseWhole(word.substr(0, slash), numerator) ||
            (slash != std::string_view::npos && !ParseWhole(word.substr(slash + 1), denominator))) {
            return "'" + std::string(word) + "' is neither a ratio nor a pitch in cents";
        }
        if (numerator == 0 || denominator == 0) {
            return "the ratio '" + std::string(word) + "' is not above zero";
        }
        // For 3/2 this gives 1200 * (1.58496 - 1), about 701.96 cents. A ratio below 1/1 comes out
        // negative and is refused by the range check below; 1/1 itself gives 0 and passes.
        cents =
            kCentsPerOctave * (std::log2(static_cast<double>(numerator)) - std::log2(static_cast<double>(denominator)));
    }
    if (cents < 0.0 || cents > KeyTuning::kMaxCents) {
        return kOutOfRange;
    }
    return {};
}

// a / b and a mod b rounded down, for keys below the middle one.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// With b above zero the result lies in 0 to b - 1: for -1 and 12, FloorDiv gives -1 and this gives
// 11.
int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

// Degree 0 is the implied 1/1 and is not stored, so degree n sits at index n - 1 and whole periods
// are added on top. In the twelve-tone scale degree -1 is one period down plus step 11: -1200 +
// 1100 = -100 cents. The scale must not be empty, or the division has a zero divisor.
double DegreeCents(const ScalaScale& scale, int degree)
{
    const int count = static_cast<int>(scale.cents.size());
    const int step = FloorMod(degree, count);
    return FloorDiv(degree, count) * scale.cents.back() + (step == 0 ? 0.0 : scale.cents[step - 1]);
}

// Cents above the middle key, or nothing for an unmapped key.
std::optional<double> KeyCents(const ScalaScale& scale, const KeyboardMap& map, int key)
{
    const int offset = key - map.middleKey;
    if (map.size == 0) {
        return DegreeCents(scale, offset);
    }
    // The pattern repeats in both directions from the middle key. With size 12 and middle key 60,
    // key 59 has offset -1: it takes entry 11 of the pattern, one formal octave down.
    const size_t index = static_cast<size_t>(FloorMod(offset, map.size));
    if (index >= map.degrees.size() || map.degrees[index] == KeyboardMap::kUnmapped) {
        return std::nullopt;
    }
    const int octave = map.octaveDegree == 0 ? static_cast<int>(scale.cents.size()) : map.octaveDegree;
    return FloorDiv(offset, map.size) * DegreeCents(scale, octave) + DegreeCents(scale, map.degrees[index]);
}

// Appends to text, so the caller empties it first; after a failure it may hold part of the file.
// Returns the reason, or empty on success.
std::string ReadTuningFile(const std::string& path, std::string& text)
{
    // Not blocking on a FIFO, and following no terminal.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::strerror(errno);
    }
    struct stat info {};
    std::string why;
    if (fstat(fd, &info) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
    } else if (info.st_size > kMaxFileBytes) {
        why = "too large for a tuning";
    }
    char buffer[4096];
    while (why.empty()) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal matches none of the branches and is simply tried again.
        if (got < 0 && errno != EINTR) {
            why = std::strerror(errno);
        } else if (got == 0) {
            break;
        } else if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
            // The size from fstat is not enough, as the file can grow while it is being read.
            if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
                why = "too large for a tuning";
            }
        }
    }
    close(fd);
    return why;
}

std::string Complaint(const std::string& path, const TuningError& error)
{
    return path + (error.line > 0 ? ":" + std::to_string(error.line) : std::string()) + ": " + error.why;
}

}  // namespace

ScalaScale EqualTemperedScale()
{
    ScalaScale scale;
    for (int step = 1; step <= kSemitonesPerOctave; ++step) {
        scale.cents.push_back(step * KeyTuning::kCentsPerKey);
        scale.lines.push_back(0);
    }
    return scale;
}

std::optional<TuningError> ParseScale(std::string_view text, ScalaScale& scale)
{
    Lines lines(text);
    std::string_view line;
    if (!lines.Next(line)) {
        return TuningError{lines.Number(), "no description line"};
    }
    // An empty text returns before this and leaves the scale as it was; a later error leaves it
    // partly filled.
    scale = {};
    scale.description = std::string(line);
    int count = 0;
    if (!lines.Next(line)) {
        return TuningError{lines.Number(), "no count of pitches"};
    }
    // A count of 0 is refused because DegreeCents divides by the number of pitches and takes the
    // last as the period.
    if (!ParseWhole(FirstWord(line), count) || count < 1) {
        return TuningError{lines.Number(), "'" + std::string(FirstWord(line)) + "' is not a count of pitches"};
    }
    if (count > KeyTuning::kKeys) {
        return TuningError{lines.Number(), "more degrees (" + std::to_string(count) + ") than keys (128)"};
    }
    while (lines.Next(line)) {
        const std::string_view word = FirstWord(line);
        // Once the count is reached, blank lines may follow but a further word is an error. Before
        // that, a blank line is a missing pitch.
        if (static_cast<int>(scale.cents.size()) == count) {
            if (!word.empty()) {
                return TuningError{lines.Number(), "more pitches than the count, " + std::to_string(count)};
            }
            continue;
        }
        double cents = 0.0;
        if (const std::string why = ParsePitch(word, cents); !why.empty()) {
            return TuningError{lines.Number(), word.empty() ? "no pitch on the line" : why};
        }
        scale.cents.push_back(cents);
        scale.lines.push_back(lines.Number());
    }
    if (static_cast<int>(scale.cents.size()) < count) {
        return TuningError{lines.Number(), "the file ends after " + std::to_string(scale.cents.size()) + " of " +
                                               std::to_string(count) + " pitches"};
    }
    // ParsePitch has refused negative pitches, so this catches a period of exactly 0, with which
    // the scale would repeat without rising. The pitches before it need not ascend.
    if (scale.cents.back() <= 0.0) {
        return TuningError{scale.lines.back(), "the last pitch, the period, is not above 1/1"};
    }
    return std::nullopt;
}

std::optional<TuningError> ParseKeyboardMap(std::string_view text, KeyboardMap& map)
{
    map = {};
    // The rows stand in the order of the file's lines, each with its accepted range, both ends
    // included.
    const struct {
        int KeyboardMap::*value;
        const char* what;
        int low;
        int high;
    } kHeader[] = {
        {&KeyboardMap::size, "map size", 0, KeyTuning::kKeys},
        {&KeyboardMap::firstKey, "first key", 0, KeyTuning::kKeys - 1},
        {&KeyboardMap::lastKey, "last key", 0, KeyTuning::kKeys - 1},
        {&KeyboardMap::middleKey, "middle key", 0, KeyTuning::kKeys - 1},
        {&KeyboardMap::referenceKey, "reference key", 0, KeyTuning::kKeys - 1},
    };
    Lines lines(text);
    std::string_view line;
    int lastKeyLine = 0;
    const auto missing = [&](const char* what) { return TuningError{lines.Number(), std::string("no ") + what}; };
    for (const auto& field : kHeader) {
        if (!lines.Next(line)) {
            return missing(field.what);
        }
        int& value = map.*(field.value);
        if (!ParseWhole(FirstWord(line), value) || value < field.low || value > field.high) {
            return TuningError{lines.Number(), "'" + std::string(FirstWord(line)) + "' is not a " + field.what + " (" +
                                                   std::to_string(field.low) + " to " + std::to_string(field.high) +
                                                   ")"};
        }
        if (field.value == &KeyboardMap::lastKey) {
            lastKeyLine = lines.Number();
        }
    }
    // Relies on the reference key being the table's last row: the line just read is its line.
    map.referenceKeyLine = lines.Number();
    if (map.firstKey > map.lastKey) {
        return TuningError{lastKeyLine, "the first key is above the last"};
    }
    if (!lines.Next(line)) {
        return missing("reference frequency");
    }
    // from_chars also reads "inf" and "nan" as numbers, and the logarithm in MapKeys needs a
    // finite value above zero.
    if (!ParseWhole(FirstWord(line), map.referenceFrequency) || !std::isfinite(map.referenceFrequency) ||
        map.referenceFrequency <= 0.0) {
        return TuningError{lines.Number(), "'" + std::string(FirstWord(line)) + "' is not a frequency in Hz"};
    }
    if (!lines.Next(line)) {
        return missing("formal octave degree");
    }
    // No upper limit can be set here, as the scale's length is not known; MapKeys checks it.
    if (!ParseWhole(FirstWord(line), map.octaveDegree) || map.octaveDegree < 0) {
        return TuningError{lines.Number(), "'" + std::string(FirstWord(line)) + "' is not a scale degree"};
    }
    map.octaveDegreeLine = lines.Number();
    while (lines.Next(line)) {
        const std::string_view word = FirstWord(line);
        if (word.empty()) {
            continue;
        }
        if (static_cast<int>(map.degrees.size()) == map.size) {
            return TuningError{lines.Number(), "more degrees than keys: the map has " + std::to_string(map.size)};
        }
        // Stays kUnmapped for an x. A written -1 is refused, so it cannot pass for an unmapped
        // key. A list shorter than the map's size is accepted.
        int degree = KeyboardMap::kUnmapped;
        if (word != "x" && word != "X" && (!ParseWhole(word, degree) || degree < 0)) {
            return TuningError{lines.Number(), "'" + std::string(word) + "' is neither a scale degree nor x"};
        }
        map.degrees.push_back(degree);
        map.degreeLines.push_back(lines.Number());
    }
    return std::nullopt;
}

std::optional<TuningError> MapKeys(const ScalaScale& scale, const KeyboardMap& map, KeyTuning& tuning)
{
    const int count = static_cast<int>(scale.cents.size());
    const auto lacks = [&](int line, int degree) {
        return TuningError{line, "degree " + std::to_string(degree) + ", but the scale has " + std::to_string(count)};
    };
    if (map.octaveDegree > count) {
        return lacks(map.octaveDegreeLine, map.octaveDegree);
    }
    for (size_t i = 0; i < map.degrees.size(); ++i) {
        // A degree equal to the count is allowed: it is the period. kUnmapped, being -1, passes as
        // well.
        if (map.degrees[i] > count) {
            return lacks(map.degreeLines[i], map.degrees[i]);
        }
    }
    // The first and last keys are not consulted here, so a key outside that range can still serve
    // as the reference.
    const std::optional<double> reference = KeyCents(scale, map, map.referenceKey);
    if (!reference) {
        return TuningError{map.referenceKeyLine, "the reference key is unmapped"};
    }
    // The reference frequency on the scale where A4 is 69 semitones: 261.6256 Hz lies 900 cents
    // below 440 Hz, which gives 60 semitones.
    const double referenceCents =
        kA4Key * KeyTuning::kCentsPerKey + kCentsPerOctave * std::log2(map.referenceFrequency / kA4Frequency);
    tuning = KeyTuning::EqualTemperament();
    for (int key = 0; key < KeyTuning::kKeys; ++key) {
        const std::optional<double> cents = KeyCents(scale, map, key);
        // Such a key keeps its equal-tempered cents and is only marked. It skips the range check
        // below, which is how a map can leave out a key that would fail it.
        if (!cents || key < map.firstKey || key > map.lastKey) {
            tuning.unmapped.set(static_cast<size_t>(key));
            continue;
        }
        // KeyCents counts from the middle key, so the difference shifts the whole keyboard until
        // the reference key has its frequency. With key 69 at 440 Hz in equal temperament, key 60
        // gets 69 + (0 - 9) = 60 semitones.
        tuning.cents[key] = referenceCents + (*cents - *reference);
        if (tuning.cents[key] < 0.0 || tuning.cents[key] >= KeyTuning::kMaxCents) {
            char semitones[32];
            std::snprintf(semitones, sizeof semitones, "%.2f", tuning.cents[key] / KeyTuning::kCentsPerKey);
            // By now the keys below this one are already written to tuning, so a caller must not
            // use it after a complaint.
            return TuningError{0, "key " + std::to_string(key) + " would sound at " + semitones + " semitones, " +
                                      kOutOfRange + " (a keyboard map can leave it out)"};
        }
    }
    return std::nullopt;
}

std::optional<TuningError> MapKeys(const std::optional<ScalaTuning>& tuning, KeyTuning& keys)
{
    if (!tuning) {
        keys = KeyTuning::EqualTemperament();
        return std::nullopt;
    }
    return MapKeys(tuning->scale, tuning->map.value_or(KeyboardMap()), keys);
}

std::string LoadTuning(const std::string& scalePath, const std::string& mapPath, KeyTuning& tuning, ScalaTuning* source)
{
    ScalaScale scale = EqualTemperedScale();
    KeyboardMap map;
    std::string text;
    if (!scalePath.empty()) {
        if (const std::string why = ReadTuningFile(scalePath, text); !why.empty()) {
            return "cannot read tuning '" + scalePath + "': " + why;
        }
        if (const auto error = ParseScale(text, scale)) {
            return Complaint(scalePath, *error);
        }
    }
    if (!mapPath.empty()) {
        // ReadTuningFile appends, so the scale's text would otherwise be parsed as the start of
        // the map.
        text.clear();
        if (const std::string why = ReadTuningFile(mapPath, text); !why.empty()) {
            return "cannot read keyboard map '" + mapPath + "': " + why;
        }
        if (const auto error = ParseKeyboardMap(text, map)) {
            return Complaint(mapPath, *error);
        }
    }
    if (const auto error = MapKeys(scale, map, tuning)) {
        // MapKeys gives line numbers from the map, so its complaints go under the map's path when
        // there is one.
        return Complaint(mapPath.empty() ? scalePath : mapPath, *error);
    }
    // Filled in only after everything has succeeded; a map is recorded only if a file gave one.
    if (source != nullptr) {
        *source = {scale, mapPath.empty() ? std::nullopt : std::optional<KeyboardMap>(map)};
    }
    return {};
}
