// Toolbar 128: ten 16 x 15 glyphs, each the button's word in pixel letters on a coloured ground,
// with separators after Init and after Gyp.
#include <algorithm>

#include "res/ResourceIds.h"
#include "res/Scales.h"
#include "res/TemplatesInternal.h"

namespace {

constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 15;
constexpr int kLetterHeight = 5;
constexpr int kMargin = 1;       // kept free on every side of a glyph
constexpr size_t kLineLength = 4;  // longer words take two lines, the first of three letters
constexpr size_t kFirstLineOfTwo = 3;
// Scale 2 has room for two three-column letters, (3 + 1 + 3) * 2 = 14 columns of the 14 between
// the margins; three such letters would need 22 and fall back to scale 1.
constexpr int kMaxScale = 2;

// A small pixel font, '#' set; only the letters the buttons need.
struct Letter {
    char ch;
    // The five rows of a letter must be equally long, because the width is taken from the first
    // row alone. Low letters such as 'n' therefore start with a blank row of dots.
    const char* rows[kLetterHeight];
};
const Letter kFont[] = {
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'n', {"...", "##.", "#.#", "#.#", "#.#"}},
    {'i', {"#", ".", "#", "#", "#"}},           {'t', {".#.", "###", ".#.", ".#.", ".##"}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'p', {"...", "##.", "#.#", "##.", "#.."}}, {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'o', {"...", ".#.", "#.#", "#.#", ".#."}}, {'r', {"...", "#.#", "##.", "#..", "#.."}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'k', {"#..", "#.#", "##.", "#.#", "#.#"}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'y', {"...", "#.#", ".##", "..#", "##."}},
    {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}}, {'c', {"...", ".##", "#..", "#..", ".##"}},
    {'e', {"...", ".#.", "###", "#..", ".##"}}, {'E', {"###", "#..", "##.", "#..", "###"}},
    {'f', {"..#", ".#.", "###", ".#.", ".#."}},
};

// The 16-colour palette's entries that the glyphs use.
const std::map<char, COLORREF> kPalette = {
    {'k', RGB(0, 0, 0)},     {'w', RGB(255, 255, 255)}, {'g', RGB(128, 128, 128)}, {'n', RGB(0, 0, 128)},
    {'r', RGB(255, 0, 0)},   {'y', RGB(255, 255, 0)},   {'l', RGB(0, 255, 0)},     {'G', RGB(0, 128, 0)},
    {'m', RGB(128, 0, 0)},   {'o', RGB(128, 128, 0)},   {'c', RGB(0, 255, 255)},   {'b', RGB(0, 0, 255)},
    {'p', RGB(255, 0, 255)},
};

// Holds pointers only, to literals or to the texts of kScales, both of which outlive the buttons.
struct Button {
    UINT command;
    const char* word;
    GlyphColours colours;
};

// The buttons in groups, with a separator between two groups; the scales' words and colours come
// from their table.
const Button kResetButton = {ID_RESET_VIEW, "Init", {'w', "k"}};
const Button kDialogButtons[] = {{ID_VOICE, "Voice", {'c', "rbpGn"}}, {ID_EFFECT, "Effect", {'w', "o"}}};

// The order of groups and of buttons within them fixes both the glyph positions in the strip and
// the command order in the toolbar.
std::vector<std::vector<Button>> ButtonGroups()
{
    std::vector<Button> scales;
    for (int s = 0; s < kScaleCount; ++s) {
        scales.push_back({kScales[s].nCommandId, kScales[s].pszToolbarWord, kScales[s].toolbarColours});
    }
    return {{kResetButton}, scales, {std::begin(kDialogButtons), std::end(kDialogButtons)}};
}

// The search result is dereferenced directly, so ch must have an entry in kFont; a new button word
// needs its letters added there first.
const Letter& LetterFor(char ch)
{
    return *std::find_if(std::begin(kFont), std::end(kFont), [ch](const Letter& l) { return l.ch == ch; });
}

int LetterWidth(char ch) { return static_cast<int>(std::string(LetterFor(ch).rows[0]).size()); }

int LineWidth(const std::string& line)
{
    // Starting at -1 takes back the gap counted after the last letter: "ce" gives -1 + 4 + 4 = 7.
    int width = -1;
    for (char ch : line) {
        width += LetterWidth(ch) + 1;
    }
    return width;
}

std::vector<std::string> Lines(const std::string& word)
{
    // "Init" has exactly four letters and stays whole; "Voice" becomes "Voi" and "ce". The second
    // line takes all that remains, whatever its length.
    if (word.size() <= kLineLength) {
        return {word};
    }
    return {word.substr(0, kFirstLineOfTwo), word.substr(kFirstLineOfTwo)};
}

// Draws the button's word centred, as large as fits, into the strip at glyph column x0.
void DrawGlyph(std::vector<std::string>& rows, int x0, const Button& button)
{
    for (int y = 0; y < kGlyphHeight; ++y) {
        // Replacing 16 characters by 16 keeps the row's length, so the columns of the other glyphs
        // do not shift.
        rows[static_cast<size_t>(y)].replace(static_cast<size_t>(x0), kGlyphWidth, kGlyphWidth, button.colours.ground);
    }
    const std::vector<std::string> lines = Lines(button.word);
    int width = 0;
    for (const std::string& line : lines) {
        width = std::max(width, LineWidth(line));
    }
    // Each line takes five rows and a gap, less the last gap: 5 for one line, 11 for two.
    const int height = static_cast<int>(lines.size()) * (kLetterHeight + 1) - 1;
    int scale = kMaxScale;
    // The free area is 14 x 13. "Voice" is 9 x 11 at scale 1 and 18 x 22 at scale 2, so it drops
    // to 1. The loop ends at 1 even if a word is still too large.
    while (scale > 1 && (width * scale > kGlyphWidth - 2 * kMargin || height * scale > kGlyphHeight - 2 * kMargin)) {
        --scale;
    }
    const std::string colours = button.colours.letters;
    size_t letterIndex = 0;
    int y = (kGlyphHeight - height * scale) / 2;
    for (const std::string& line : lines) {
        int x = x0 + (kGlyphWidth - LineWidth(line) * scale) / 2;
        for (char ch : line) {
            // The index runs on across lines, so the 'c' that opens the second line of "Voice"
            // takes the fourth colour, 'G'. Beyond the end of the string the last colour repeats,
            // which is how "k" colours all of "Init".
            const char colour = colours[std::min(letterIndex++, colours.size() - 1)];
            const Letter& letter = LetterFor(ch);
            for (int ly = 0; ly < kLetterHeight * scale; ++ly) {
                // Dividing by the scale repeats each font row and column, so at scale 2 one '#'
                // fills a 2 x 2 block.
                const std::string glyphRow = letter.rows[ly / scale];
                for (int lx = 0; lx < static_cast<int>(glyphRow.size()) * scale; ++lx) {
                    if (glyphRow[static_cast<size_t>(lx / scale)] == '#') {
                        rows[static_cast<size_t>(y + ly)][static_cast<size_t>(x + lx)] = colour;
                    }
                }
            }
            x += (LetterWidth(ch) + 1) * scale;
        }
        y += (kLetterHeight + 1) * scale;
    }
}

}  // namespace

Toolbar MainToolbar()
{
    const std::vector<std::vector<Button>> groups = ButtonGroups();
    int count = 0;
    for (const std::vector<Button>& group : groups) {
        count += static_cast<int>(group.size());
    }
    Toolbar toolbar;
    toolbar.glyphWidth = kGlyphWidth;
    toolbar.glyphHeight = kGlyphHeight;
    toolbar.strip.width = kGlyphWidth * count;
    toolbar.strip.height = kGlyphHeight;
    // The full strip must exist before the first DrawGlyph, which overwrites characters in place
    // and never extends a row. The blank filler has no palette entry; the grounds of the glyphs
    // cover it completely.
    toolbar.strip.rows.assign(kGlyphHeight, std::string(static_cast<size_t>(toolbar.strip.width), ' '));
    toolbar.strip.palette = kPalette;
    int glyph = 0;
    for (const std::vector<Button>& group : groups) {
        // A 0 marks a separator and takes no glyph. With groups of 1, 7 and 2 the command list
        // gets 12 entries while the strip holds 10 glyphs, 160 columns wide.
        if (glyph > 0) {
            toolbar.buttons.push_back(0);
        }
        for (const Button& button : group) {
            DrawGlyph(toolbar.strip.rows, glyph++ * kGlyphWidth, button);
            toolbar.buttons.push_back(button.command);
        }
    }
    return toolbar;
}
