/*
 * Turns a Place into text and back, in two forms: a file with one "key = value" a line, and a
 * single line with the values gathered into lettered groups. Both writers walk the list that
 * Entries makes, and both readers hand each key and value to a PlaceBuilder, which checks them one
 * by one and judges the whole in Finish. The field tables drive writing, reading, ranges and
 * grouping, so the order of their rows is part of the line format. Tunings are rebuilt as Scala
 * text and go through the Scala parsers, so their checks apply here too.
 */
#include "core/PlaceText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "base/Counts.h"
#include "core/EscapeLoops.h"
#include "core/StartRegion.h"
#include "core/ViewRanges.h"
#include "dialogs/EffectRanges.h"
#include "dialogs/VoiceTable.h"

namespace {

constexpr std::string_view kFormatWord = "tovarin-place";
constexpr int kMajorVersion = 1;
// 1.1 added the tuning. A place without one is written as 1.0, as before.
constexpr int kMinorVersion = 1;
constexpr int kMinorVersionWithoutTuning = 0;

// The scales by their position in the toolbar; the names are the format's own.
const char* const kScaleNames[] = {"cscale", "jpn", "jpn2", "jpn3", "dor", "oki", "gyp"};

// The line gathers fields into groups, "g=a,b,c", in the order of the tables.
struct DoubleField {
    const char* key;
    char group;
    // A pointer to member lets one loop read or write whichever field the row names.
    double Place::*member;
    bool positive;  // zero and below refused
};
// clang-format off
const DoubleField kDoubleFields[] = {
    {"centre-x", 'x', &Place::centerX, false},
    {"centre-y", 'y', &Place::centerY, false},
    {"span",     'w', &Place::span,    true},
};
// clang-format on

struct IntField {
    const char* key;
    char group;
    int Place::*member;
    // Both bounds are allowed values.
    int min;
    int max;
};
constexpr int kNoteMax = kNoteCount - 1;
// clang-format off
const IntField kIntFields[] = {
    {"data-line",        'd', &Place::dataLine,       kDataColMin - 1, kDataColMax - 1},
    {"spin",             'd', &Place::spinPos,        kDataColMin,     kDataColMax},
    {"modulation",       'k', &Place::modulation,     0,               kModulationCount - 1},
    {"cells-modulated",  'k', &Place::cellsModulated, 0,               1},
    {"cell-shift",       'k', &Place::cellShift,      -kNoteMax,       kNoteMax},
    {"transposition",    'k', &Place::transpose,      -128,            127},
    {"scale-high",       'k', &Place::scaleHigh,      0,               kNoteMax},
    {"scale-low",        'k', &Place::scaleLow,       0,               kNoteMax},
    {"tempo",            'p', &Place::tempoMs,        kTempoMin,       kTempoMax},
    {"cut",              'p', &Place::cutMs,          0,               80},
    {"meter",            'p', &Place::meter,          1,               3},
    {"voice",            'v', &Place::voice,          Place::kNoVoice, kVoiceCount - 1},
    {"reverb",           'v', &Place::reverb,         kDepthMin,       kDepthMax},
    {"chorus",           'v', &Place::chorus,         kDepthMin,       kDepthMax},
    {"modulation-depth", 'v', &Place::modDepth,       kDepthMin,       kDepthMax},
    {"chord-interval",   'v', &Place::chordInterval,  kIntervalMin,    kIntervalMax},
};
// clang-format on
constexpr const char* kScaleKey = "scale";
// A group is known by its letter alone, so no two groups may share one.
constexpr char kScaleGroup = 's';
constexpr const char* kSeedKey = "seed";
constexpr char kSeedGroup = 'n';
// The tuning's values as its Scala files give them, one a comma, the whole list in one group of
// the line: the scale's degrees in cents, and the keyboard map's numbers then its degrees.
constexpr const char* kTuningKey = "tuning";
constexpr char kTuningGroup = 't';
constexpr const char* kKeyboardMapKey = "keyboard-map";
constexpr char kKeyboardMapGroup = 'm';
constexpr char kListSeparator = ',';
constexpr const char* kUnmappedDegree = "x";

constexpr std::string_view kHexPrefix = "0x";

// The result is a view into the caller's text, empty when there is only white space. Dropping "\r"
// is what lets files with Windows line ends be read.
std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The number must fill the whole text: "12x", " 12", "+12" and a value too large for T all give
// none. For an unsigned T a minus sign is refused as well.
template <typename T>
std::optional<T> WholeNumber(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string HexDouble(double value)
{
    char buffer[64];
    // The sign is written by hand because "0x" has to stand between it and the digits, which
    // to_chars writes without a prefix. signbit also catches negative zero. So -0.5 becomes
    // "-0x1p-1".
    const bool negative = std::signbit(value);
    const auto result = std::to_chars(buffer, std::end(buffer), std::fabs(value), std::chars_format::hex);
    return (negative ? "-" : "") + std::string(kHexPrefix) + std::string(buffer, result.ptr);
}

// Hexadecimal as written, or decimal as a person may write it; finite only.
std::optional<double> ParseDouble(std::string_view text)
{
    // The sign is taken off first, since from_chars does not accept "0x" and the prefix can only
    // be found behind the sign. Negating at the end gives "-0x0p+0" back as negative zero.
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    auto format = std::chars_format::general;
    if (digits.substr(0, kHexPrefix.size()) == kHexPrefix) {
        digits.remove_prefix(kHexPrefix.size());
        format = std::chars_format::hex;
    }
    // from_chars would accept a minus here, so without this test "--1" and "0x-1" would pass as
    // numbers.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') {
        return std::nullopt;
    }
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, format);
    // from_chars also reads "inf" and "nan", which the last condition refuses.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// The shortest decimal that reads back bit for bit.
std::string ExactDecimal(double value, std::chars_format format)
{
    // Fixed notation writes out all the zeros of a very large or very small double, more than 300
    // characters, so the buffer is far longer than for the hexadecimal form.
    char buffer[512];
    const auto result = std::to_chars(buffer, std::end(buffer), value, format);
    return std::string(buffer, result.ptr);
}

// A Scala file tells cents from a ratio by their point.
std::string CentsText(double cents)
{
    // Fixed notation, so that no exponent appears. 700 cents come out as "700", which the parser
    // would take for the ratio 700/1, and are written as "700.0".
    std::string text = ExactDecimal(cents, std::chars_format::fixed);
    return text.find('.') == std::string::npos ? text + ".0" : text;
}

std::string ScaleList(const ScalaScale& scale)
{
    std::string list;
    for (const double cents : scale.cents) {
        list += (list.empty() ? "" : std::string(1, kListSeparator)) + CentsText(cents);
    }
    return list;
}

// In the order of a .kbm file.
std::string KeyboardMapList(const KeyboardMap& map)
{
    std::string list;
    // Each number here brings its separator after it, and each degree below brings its own before
    // it, so the list neither starts nor ends with a comma: "12,0,127,60,69,440,12", then ",0" or
    // ",x" for each degree.
    for (const int number : {map.size, map.firstKey, map.lastKey, map.middleKey, map.referenceKey}) {
        list += std::to_string(number) + kListSeparator;
    }
    list += ExactDecimal(map.referenceFrequency, std::chars_format::general) + kListSeparator;
    list += std::to_string(map.octaveDegree);
    for (const int degree : map.degrees) {
        list += kListSeparator + (degree == KeyboardMap::kUnmapped ? kUnmappedDegree : std::to_string(degree));
    }
    return list;
}

// The list as the lines of a Scala file, for its parser and its checks; none when a value is
// empty or would read as a comment there.
std::optional<std::string> ScalaLines(std::string_view list)
{
    std::string lines;
    size_t start = 0;
    // With <= a comma at the very end still yields one more value, an empty one, so "100.0," is
    // refused, and so is an empty list.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(kListSeparator, start), list.size());
        const std::string_view value = list.substr(start, end - start);
        if (value.empty() || value.front() == '!' || value.find_first_of(" \t") != std::string_view::npos) {
            return std::nullopt;
        }
        lines.append(value).append("\n");
        start = end + 1;
    }
    return lines;
}

std::optional<ScalaScale> ReadScaleList(std::string_view list)
{
    const std::optional<std::string> lines = ScalaLines(list);
    ScalaScale scale;
    if (!lines) {
        return std::nullopt;
    }
    // The list carries no count, but a Scala scale states one before its values, so it is taken
    // from the lines: "100.0,1200.0" is parsed as an empty description, "2", "100.0" and "1200.0".
    const std::string count = std::to_string(std::count(lines->begin(), lines->end(), '\n'));
    // No description.
    if (ParseScale("\n" + count + "\n" + *lines, scale)) {
        return std::nullopt;
    }
    return scale;
}

std::optional<KeyboardMap> ReadKeyboardMapList(std::string_view list)
{
    const std::optional<std::string> lines = ScalaLines(list);
    KeyboardMap map;
    // As with ParseScale, a result that tests true means failure.
    if (!lines || ParseKeyboardMap(*lines, map)) {
        return std::nullopt;
    }
    return map;
}

// What the reading has seen so far of each key, in the order of the fields.
class PlaceBuilder {
public:
    // Stores the value of a known key, found on the line; an unknown key is passed over.
    PlaceProblem Take(std::string_view key, std::string_view value, int line)
    {
        // These two have no row in the tables and remember the line they came on instead of a
        // flag.
        if (key == kTuningKey || key == kKeyboardMapKey) {
            return TakeTuning(key, value, line);
        }
        for (size_t i = 0; i < std::size(kDoubleFields); ++i) {
            const DoubleField& field = kDoubleFields[i];
            if (key == field.key) {
                const std::optional<double> number = ParseDouble(value);
                // Values are checked before Mark looks for a repeat, so a second, bad value of a
                // key is reported as BadValue and not as Repeated.
                if (!number || (field.positive && *number <= 0)) {
                    return PlaceProblem::BadValue;
                }
                // Whether the region can be drawn depends on all three of its values together, so
                // Finish blames the last line that gave one.
                m_regionLine = std::max(m_regionLine, line);
                return Mark(m_doubleSeen[i], [&] { m_place.*(field.member) = *number; });
            }
        }
        for (size_t i = 0; i < std::size(kIntFields); ++i) {
            const IntField& field = kIntFields[i];
            if (key == field.key) {
                const std::optional<int> number = WholeNumber<int>(value);
                if (!number || *number < field.min || *number > field.max) {
                    return PlaceProblem::BadValue;
                }
                return Mark(m_intSeen[i], [&] { m_place.*(field.member) = *number; });
            }
        }
        if (key == kScaleKey) {
            for (size_t i = 0; i < std::size(kScaleNames); ++i) {
                // The name must match exactly, capitals included; its position in the table is the
                // value kept.
                if (value == kScaleNames[i]) {
                    return Mark(m_scaleSeen, [&] { m_place.scale = static_cast<int>(i); });
                }
            }
            return PlaceProblem::BadValue;
        }
        if (key == kSeedKey) {
            // Read in a wider type and then compared, so 4294967295 is accepted and 4294967296
            // refused where unsigned has 32 bits.
            const std::optional<unsigned long long> number = WholeNumber<unsigned long long>(value);
            if (!number || *number > std::numeric_limits<unsigned>::max()) {
                return PlaceProblem::BadValue;
            }
            return Mark(m_seedSeen, [&] { m_place.seed = static_cast<unsigned>(*number); });
        }
        // A later version may add keys.
        return PlaceProblem::None;
    }

    // The place, once every key has come and the tuning maps the keys; else why not, and where.
    PlaceReading Finish(int endLine)
    {
        // Completeness is tested first: the checks below would otherwise judge the zeros that a
        // Place starts with.
        if (!Complete()) {
            return {std::nullopt, PlaceProblem::Missing, endLine};
        }
        if (!IsDrawableRegion(m_place.centerX, m_place.centerY, m_place.span)) {
            return {std::nullopt, PlaceProblem::BadValue, m_regionLine};
        }
        if (m_tuningLine > 0 || m_keyboardMapLine > 0) {
            KeyTuning keys;
            if (m_tuningLine == 0) {
                // A keyboard map may come without a scale; it then maps the degrees of equal
                // temperament. TakeTuning has already created the tuning when either line is set.
                m_place.tuning->scale = EqualTemperedScale();
            }
            // The mapping is made only to learn whether it succeeds, and keys is thrown away.
            // Scale and map may each be valid and still not fit together, so the later of their
            // lines is named.
            if (MapKeys(m_place.tuning, keys)) {
                return {std::nullopt, PlaceProblem::BadValue, std::max(m_tuningLine, m_keyboardMapLine)};
            }
        }
        return {m_place, PlaceProblem::None, 0};
    }

private:
    PlaceProblem TakeTuning(std::string_view key, std::string_view value, int line)
    {
        // The line number doubles as the mark that the key was seen, which works because lines
        // count from 1.
        int& seenLine = key == kTuningKey ? m_tuningLine : m_keyboardMapLine;
        if (seenLine > 0) {
            return PlaceProblem::Repeated;
        }
        seenLine = line;
        // Whichever of the two keys comes first creates the tuning and the other adds to it, so
        // their order is free.
        ScalaTuning& tuning = m_place.tuning ? *m_place.tuning : m_place.tuning.emplace();
        if (key == kTuningKey) {
            const std::optional<ScalaScale> scale = ReadScaleList(value);
            if (!scale) {
                return PlaceProblem::BadValue;
            }
            tuning.scale = *scale;
        } else {
            tuning.map = ReadKeyboardMapList(value);
            if (!tuning.map) {
                return PlaceProblem::BadValue;
            }
        }
        return PlaceProblem::None;
    }

    // The seed, the tuning and the keyboard map are left out on purpose: a place is whole without
    // them.
    bool Complete() const
    {
        for (bool seen : m_doubleSeen) {
            if (!seen) {
                return false;
            }
        }
        for (bool seen : m_intSeen) {
            if (!seen) {
                return false;
            }
        }
        return m_scaleSeen;
    }

    // Stores only on the first sight of a key, so a repeated one leaves the earlier value as it
    // was.
    template <typename Store>
    static PlaceProblem Mark(bool& seen, Store store)
    {
        if (seen) {
            return PlaceProblem::Repeated;
        }
        seen = true;
        store();
        return PlaceProblem::None;
    }

    Place m_place;
    bool m_doubleSeen[std::size(kDoubleFields)] = {};
    bool m_intSeen[std::size(kIntFields)] = {};
    bool m_scaleSeen = false;
    bool m_seedSeen = false;
    int m_regionLine = 0;  // the last of the region's lines
    int m_tuningLine = 0;  // 0 until seen
    int m_keyboardMapLine = 0;
};

PlaceReading Refused(PlaceProblem problem, int line) { return {std::nullopt, problem, line}; }

// "MAJOR.MINOR" after the format's word: a later minor version reads as this one.
PlaceProblem CheckVersion(std::string_view version)
{
    // The minor part may be absent, as in the single-line form, but when there is a dot a number
    // must follow. "1" and "1.7" are accepted, "1.x" and "0.9" are not a place, and "2.0" is
    // newer.
    const size_t dot = version.find('.');
    const std::optional<int> major = WholeNumber<int>(version.substr(0, dot));
    if (!major || (dot != std::string_view::npos && !WholeNumber<int>(version.substr(dot + 1)))) {
        return PlaceProblem::NotAPlace;
    }
    return *major > kMajorVersion   ? PlaceProblem::NewerVersion
           : *major < kMajorVersion ? PlaceProblem::NotAPlace
                                    : PlaceProblem::None;
}

PlaceProblem CheckHeader(std::string_view header)
{
    // The space is required, so a longer word that merely begins with the format's word is
    // refused. The length is tested before the character after the word is read.
    if (header.substr(0, kFormatWord.size()) != kFormatWord || header.size() <= kFormatWord.size() ||
        header[kFormatWord.size()] != ' ') {
        return PlaceProblem::NotAPlace;
    }
    return CheckVersion(Trimmed(header.substr(kFormatWord.size() + 1)));
}

std::string Header(const Place& place)
{
    // "tovarin-place 1.1" with a tuning, "tovarin-place 1.0" without.
    return std::string(kFormatWord) + " " + std::to_string(kMajorVersion) + "." +
           std::to_string(place.tuning ? kMinorVersion : kMinorVersionWithoutTuning);
}

// Used for writing and also by Place's comparison, so two tunings are equal when they would be
// written alike.
std::vector<std::pair<std::string, std::string>> TuningEntries(const std::optional<ScalaTuning>& tuning)
{
    std::vector<std::pair<std::string, std::string>> entries;
    if (tuning) {
        entries.emplace_back(kTuningKey, ScaleList(tuning->scale));
        if (tuning->map) {
            entries.emplace_back(kKeyboardMapKey, KeyboardMapList(*tuning->map));
        }
    }
    return entries;
}

// Every field's key and value, in the order a reader can tell a truncated file by: the seed and
// the tuning, which may be missing, come first.
std::vector<std::pair<std::string, std::string>> Entries(const Place& place)
{
    std::vector<std::pair<std::string, std::string>> entries = TuningEntries(place.tuning);
    if (place.seed) {
        // Inserted in front of the tuning. With the optional keys first, the last line of a file
        // is always a required one, and losing it is noticed.
        entries.emplace(entries.begin(), kSeedKey, std::to_string(*place.seed));
    }
    for (const DoubleField& field : kDoubleFields) {
        entries.emplace_back(field.key, HexDouble(place.*(field.member)));
    }
    // place.scale is used as an index without a check, so it must be a position in kScaleNames, 0
    // to 6.
    entries.emplace_back(kScaleKey, kScaleNames[place.scale]);
    for (const IntField& field : kIntFields) {
        entries.emplace_back(field.key, std::to_string(place.*(field.member)));
    }
    return entries;
}

char GroupOf(std::string_view key)
{
    for (const DoubleField& field : kDoubleFields) {
        if (key == field.key) {
            return field.group;
        }
    }
    for (const IntField& field : kIntFields) {
        if (key == field.key) {
            return field.group;
        }
    }
    // Anything not recognised falls to the seed's group, so only keys made by Entries may be
    // passed in.
    return key == kScaleKey         ? kScaleGroup
           : key == kTuningKey      ? kTuningGroup
           : key == kKeyboardMapKey ? kKeyboardMapGroup
                                    : kSeedGroup;
}

// The keys of a group, in the order of the tables.
std::vector<std::string_view> KeysOfGroup(char group)
{
    // The order within a group must be the one Entries writes, because the line holds no keys and
    // ReadPlaceLine pairs keys and values by position. An unknown letter gives an empty list.
    std::vector<std::string_view> keys;
    for (const DoubleField& field : kDoubleFields) {
        if (field.group == group) {
            keys.emplace_back(field.key);
        }
    }
    if (group == kScaleGroup) {
        keys.emplace_back(kScaleKey);
    }
    if (group == kSeedGroup) {
        keys.emplace_back(kSeedKey);
    }
    if (group == kTuningGroup) {
        keys.emplace_back(kTuningKey);
    }
    if (group == kKeyboardMapGroup) {
        keys.emplace_back(kKeyboardMapKey);
    }
    for (const IntField& field : kIntFields) {
        if (field.group == group) {
            keys.emplace_back(field.key);
        }
    }
    return keys;
}

// A group's values, split at its commas unless it is one list.
std::vector<std::string_view> GroupValues(std::string_view text, bool list)
{
    // There is at least one value in the result: an empty text gives one empty value, and "5,"
    // gives "5" and an empty one. The views point into the caller's text.
    std::vector<std::string_view> values;
    size_t start = 0;
    for (size_t comma = list ? std::string_view::npos : text.find(kListSeparator); comma != std::string_view::npos;
         comma = text.find(kListSeparator, start)) {
        values.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    values.push_back(text.substr(start));
    return values;
}

}  // namespace

// The sampling multiplies by the span before it divides by half, so a finite span can still
// overflow: with a half of 40, a span of 1e308 gives an infinite first coordinate. That is why the
// sampling's own function is asked and the span alone is not enough.
bool IsDrawableRegion(double centerX, double centerY, double span)
{
    // A coordinate grows with its pixel: finite at both edges, it is finite between them.
    constexpr int kLastPixel = 2 * kResetHalf - 1;
    const auto finite = [span](double center) {
        return std::isfinite(PixelCoordinate(0, kResetHalf, span, center)) &&
               std::isfinite(PixelCoordinate(kLastPixel, kResetHalf, span, center));
    };
    return std::isfinite(span) && span > 0 && finite(centerX) && finite(centerY);
}

bool Place::operator==(const Place& other) const
{
    // Compares the bits, so 0.0 and -0.0 differ and a NaN equals itself, unlike with ==. This
    // matches the text forms, which keep the sign of zero.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(centerX, other.centerX) || !same(centerY, other.centerY) || !same(span, other.span) ||
        scale != other.scale || seed != other.seed || TuningEntries(tuning) != TuningEntries(other.tuning)) {
        return false;
    }
    // A new row in kIntFields is compared without further work; a new double has to be added to
    // the condition above by hand.
    for (const IntField& field : kIntFields) {
        if (this->*(field.member) != other.*(field.member)) {
            return false;
        }
    }
    return true;
}

bool PlaceRegion::operator==(const PlaceRegion& other) const
{
    // Bitwise, as for a Place.
    return std::memcmp(&centerX, &other.centerX, sizeof centerX) == 0 &&
           std::memcmp(&centerY, &other.centerY, sizeof centerY) == 0 &&
           std::memcmp(&span, &other.span, sizeof span) == 0 && dataLine == other.dataLine && spinPos == other.spinPos;
}

// Every line ends with a newline, the last one too; ReadPlaceFile takes a missing one for a
// truncated file.
std::string PlaceFileText(const Place& place)
{
    std::string text = Header(place) + "\n";
    for (const auto& [key, value] : Entries(place)) {
        text += key + " = " + value + "\n";
    }
    return text;
}

PlaceReading ReadPlaceFile(std::string_view text)
{
    PlaceBuilder builder;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        ++lineNumber;
        const size_t newline = text.find('\n', start);
        // The last line of a whole file ends with a newline; without it the file was cut short.
        if (newline == std::string_view::npos) {
            return Refused(lineNumber == 1 ? PlaceProblem::NotAPlace : PlaceProblem::Missing, lineNumber);
        }
        const std::string_view line = Trimmed(text.substr(start, newline - start));
        start = newline + 1;
        // Only the very first line can be the header, so a blank line before it makes the text not
        // a place. Later blank lines are skipped.
        if (lineNumber == 1) {
            if (const PlaceProblem problem = CheckHeader(line); problem != PlaceProblem::None) {
                return Refused(problem, lineNumber);
            }
            continue;
        }
        if (line.empty()) {
            continue;
        }
        // The first "=" divides the line, and spaces around either part do not count.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return Refused(PlaceProblem::NotKeyValue, lineNumber);
        }
        const PlaceProblem problem =
            builder.Take(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), lineNumber);
        if (problem != PlaceProblem::None) {
            return Refused(problem, lineNumber);
        }
    }
    if (lineNumber == 0) {
        return Refused(PlaceProblem::NotAPlace, 1);
    }
    // Missing keys are reported one line past the end, where they would have stood.
    return builder.Finish(lineNumber + 1);
}

std::string PlaceLine(const Place& place)
{
    std::string line = std::string(kFormatWord) + " " + std::to_string(kMajorVersion);
    // Matches no group letter, so the first entry opens a group.
    char group = 0;
    for (const auto& [key, value] : Entries(place)) {
        const char next = GroupOf(key);
        // Entries of one group must follow each other, or the group would be opened twice and
        // refused on reading. Modulation 1, cells not modulated, shift 0, transposition -1 and
        // scale limits 72 and 48 give " k=1,0,0,-1,72,48".
        line += next == group ? std::string(",") : std::string(" ") + next + "=";
        group = next;
        line += value;
    }
    return line;
}

PlaceReading ReadPlaceLine(std::string_view text)
{
    text = Trimmed(text);
    // Without a space, substr takes the whole text. The format's word alone then leaves an empty
    // version, which CheckVersion refuses.
    const size_t space = text.find(' ');
    if (text.substr(0, space) != kFormatWord) {
        return Refused(PlaceProblem::NotAPlace, 1);
    }
    std::string_view rest = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    const size_t versionEnd = rest.find(' ');
    if (const PlaceProblem problem = CheckVersion(rest.substr(0, versionEnd)); problem != PlaceProblem::None) {
        return Refused(problem, 1);
    }
    rest = versionEnd == std::string_view::npos ? std::string_view() : rest.substr(versionEnd + 1);
    PlaceBuilder builder;
    while (!rest.empty()) {
        const size_t end = rest.find(' ');
        const std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Two spaces in a row leave an empty item between them, which is harmless.
        if (item.empty()) {
            continue;
        }
        if (item.size() < 2 || item[1] != '=') {
            return Refused(PlaceProblem::NotKeyValue, 1);
        }
        // An unknown letter has no keys, so its values are neither checked nor stored. This leaves
        // room for groups of a later version.
        const std::vector<std::string_view> keys = KeysOfGroup(item[0]);
        // A list is one key's value, its commas too.
        const bool list = item[0] == kTuningGroup || item[0] == kKeyboardMapGroup;
        const std::vector<std::string_view> values = GroupValues(item.substr(2), list);
        // Values past the group's keys are a later version's, passed over; none may be empty.
        const auto empty = [](std::string_view value) { return value.empty(); };
        if (!keys.empty() &&
            (values.size() < keys.size() || std::any_of(values.begin() + keys.size(), values.end(), empty))) {
            return Refused(PlaceProblem::BadValue, 1);
        }
        // Only the group's own keys are walked. An empty value among them is refused by Take, and
        // a group given twice comes back as Repeated.
        for (size_t i = 0; i < keys.size(); ++i) {
            const PlaceProblem problem = builder.Take(keys[i], values[i], 1);
            if (problem != PlaceProblem::None) {
                return Refused(problem, 1);
            }
        }
    }
    return builder.Finish(1);
}

// The texts are literals in English, so the caller has nothing to free. TooLarge and Unreadable
// are not results of the two readers above, which work on text already in memory.
const char* PlaceProblemText(PlaceProblem problem)
{
    switch (problem) {
    case PlaceProblem::None:
        break;
    case PlaceProblem::NotAPlace:
        return "not a place file";
    case PlaceProblem::NewerVersion:
        return "written by a newer version of the program";
    case PlaceProblem::NotKeyValue:
        return "not a line of the form key = value";
    case PlaceProblem::BadValue:
        return "a value out of range";
    case PlaceProblem::Repeated:
        return "a key given twice";
    case PlaceProblem::Missing:
        return "the place ends too early (truncated)";
    case PlaceProblem::TooLarge:
        return "too large for a place file";
    case PlaceProblem::Unreadable:
        return "cannot be read";
    }
    return "";
}
