/*
 * Checks the two scale variables of Qt in the process's own environment and takes out what is not
 * a number from 0.5 to 8. The global factor is one value, kept or unset whole, while the screen
 * list loses only its bad entries. As the environment is changed in place, this has to run before
 * other threads read it.
 */
#include "app/ScaleFactors.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kSmallestFactor = 0.5;
constexpr double kLargestFactor = 8.0;
const char* const kGlobalFactor = "QT_SCALE_FACTOR";
const char* const kScreenFactors = "QT_SCREEN_SCALE_FACTORS";
constexpr char kScreenSeparator = ';';
constexpr char kNameSeparator = '=';
const char* const kBlanks = " \t";

// Called before anything sets a locale: strtod reads a decimal point, as Qt does.
bool IsSaneFactor(const std::string& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        return false;
    }
    // Cuts the blanks at both ends: in " 1.5 " the first other character is at 1 and the last at
    // 3, so 3 + 1 - 1 = 3 characters are taken.
    const std::string number = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
    char* end = nullptr;
    const double factor = std::strtod(number.c_str(), &end);
    // The number must be used up to its end, so "2x" fails. NaN fails the comparisons, and
    // infinity the upper one.
    return end == number.c_str() + number.size() && factor >= kSmallestFactor && factor <= kLargestFactor;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + 1) {
        parts.push_back(text.substr(begin, end - begin));
    }
    // What follows the last separator is a part even when empty: "1;" gives "1" and "".
    parts.push_back(text.substr(begin));
    return parts;
}

void SayIgnored(const char* program, const char* variable, const std::string& values)
{
    std::fprintf(stderr, "%s: %s=%s is ignored: a scale factor is a number from 0.5 to 8\n", program, variable,
                 values.c_str());
}

void DropAbsurdGlobalFactor(const char* program)
{
    const char* value = std::getenv(kGlobalFactor);
    if (value == nullptr || *value == '\0' || IsSaneFactor(value)) {
        return;
    }
    // The value points into the environment, so it is printed before the variable is unset.
    SayIgnored(program, kGlobalFactor, value);
    unsetenv(kGlobalFactor);
}

// Qt skips empty entries, and gives the entries it keeps to the screens in their order: a factor
// in screen order after one dropped moves up a screen, as after an entry Qt cannot read itself.
void DropAbsurdScreenFactors(const char* program)
{
    const char* value = std::getenv(kScreenFactors);
    if (value == nullptr) {
        return;
    }
    std::string kept;
    std::string dropped;
    for (const std::string& entry : Split(value, kScreenSeparator)) {
        if (entry.empty()) {
            continue;
        }
        // The last equals sign counts, so a screen's name may contain one itself.
        const size_t equals = entry.rfind(kNameSeparator);
        const bool sane = IsSaneFactor(equals == std::string::npos ? entry : entry.substr(equals + 1));
        std::string& list = sane ? kept : dropped;
        // From "1;A=-3;2" this keeps "1;2" and reports "A=-3".
        list += (list.empty() ? "" : std::string(1, kScreenSeparator)) + entry;
    }
    if (dropped.empty()) {
        return;
    }
    SayIgnored(program, kScreenFactors, dropped);
    if (kept.empty()) {
        unsetenv(kScreenFactors);
    } else {
        setenv(kScreenFactors, kept.c_str(), 1);
    }
}

}  // namespace

void DropAbsurdScaleFactors(const char* program)
{
    DropAbsurdGlobalFactor(program);
    DropAbsurdScreenFactors(program);
}
