// The rasteriser and text drawing, checked pixel by pixel on a surface.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <vector>

#include "platform/backend/Surface.h"
#include "platform/framework/DC.h"

namespace {

// Draws through a CDC onto an in-memory Surface and reads the pixels back to compare them with
// expected colours, counts and edges. The main fixture starts with a plain grey surface and
// collects the rectangles its change listener hears, so a test can check both what was painted and
// that it was reported. Tests find ink by searching the picture for a colour, which is why they
// paint it grey again between cases. A second fixture uses a surface of scale 2, where drawing
// goes by program pixels but the image holds device pixels. main creates the Qt application before
// any test runs.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(224, 224, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

struct Bounds {
    // The box starts inside out, so the first Add sets all four edges. If nothing is added, left
    // stays above right and count stays 0.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
    int count = 0;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        ++count;
    }
};

class DrawingTest : public testing::Test {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 80;

    DrawingTest() : surface(kWidth, kHeight, kGrey), dc(&surface)
    {
        // Set in the constructor's body because changes is the last member and is only constructed
        // by then.
        surface.SetChangeListener([this](const RECT& r) { changes.push_back(r); });
    }

    // Every pixel a different colour, so that an inversion shows wherever it happens.
    void FillPattern()
    {
        // 7 and 13 are odd, so even with each component cut to a byte, red does not repeat within
        // the 240 columns nor green within the 80 rows.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                surface.SetPixel(x, y, RGB(x * 7, y * 13, x + y));
    }

    Bounds PixelsOf(COLORREF c) const
    {
        Bounds b;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (surface.Pixel(x, y) == c)
                    b.Add(x, y);
        return b;
    }
    // Counts blended edge pixels too, which a search for one exact colour would miss.
    Bounds PixelsOtherThan(COLORREF c) const
    {
        Bounds b;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (surface.Pixel(x, y) != c)
                    b.Add(x, y);
        return b;
    }
    bool Reported(int x, int y) const
    {
        // RECT leaves out its right and bottom, unlike Bounds: a box of 5, 5, 7, 6 covers only the
        // pixels (5, 5) and (6, 5).
        for (const RECT& r : changes)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return true;
        return false;
    }
    // Every pixel that differs from before lies in a box the change listener heard of.
    void ExpectChangesReported(const QImage& before) const
    {
        // Boxes heard earlier in the test count as well. They have to, as a pixel inside a box
        // already heard is not reported again until Shown() is called.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (before.pixel(x, y) != surface.Image().pixel(x, y)) {
                    ASSERT_TRUE(Reported(x, y)) << "unreported change at " << x << "," << y;
                }
    }

    // Must be declared before dc, which is constructed with its address.
    Surface surface;
    CDC dc;
    std::vector<RECT> changes;
};

TEST_F(DrawingTest, PixelsKeepTheirColourAndStayInside)
{
    const COLORREF odd = RGB(1, 2, 3);
    EXPECT_EQ(dc.SetPixel(4, 5, odd), odd);
    // COLORREF holds red in its lowest byte and QRgb holds blue there, so the image is compared
    // with qRgb and not with the COLORREF itself.
    EXPECT_EQ(surface.Image().pixel(4, 5), qRgb(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(4, 5), odd);
    EXPECT_TRUE(dc.SetPixelV(0, 0, kBlue));
    EXPECT_EQ(dc.GetPixel(0, 0), kBlue);

    // One point just past each edge: the last column is 239 and the last row 79.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {kWidth, 0}, {0, kHeight}}) {
        EXPECT_EQ(dc.GetPixel(x, y), CLR_INVALID);
        EXPECT_EQ(dc.SetPixel(x, y, kBlack), CLR_INVALID);
        EXPECT_FALSE(dc.SetPixelV(x, y, kBlack));
    }
    // A write at x = 240 taken as a plain offset could land at the start of the next row, so the
    // whole surface is searched for stray black.
    EXPECT_EQ(PixelsOf(kBlack).count, 0);
}

TEST_F(DrawingTest, ResizeKeepsWhatStillFits)
{
    dc.SetPixel(3, 3, kBlue);
    dc.SetPixel(kWidth - 1, 0, kBlue);
    // The width shrinks from 240 to 10 and the height grows from 80 to 85. Old pixels such as (9,
    // 0) keep their grey, and only new ones such as (9, 84) take the fill colour.
    surface.Resize(10, kHeight + 5, kYellow);
    EXPECT_EQ(surface.Width(), 10);
    EXPECT_EQ(dc.GetPixel(3, 3), kBlue);
    EXPECT_EQ(dc.GetPixel(9, 0), kGrey);
    EXPECT_EQ(dc.GetPixel(9, kHeight + 4), kYellow);
    EXPECT_EQ(dc.GetPixel(10, 0), CLR_INVALID);

    // With no pixels left, drawing must simply do nothing and reading must give CLR_INVALID.
    surface.Resize(0, 0, kYellow);
    dc.TextOut(0, 0, "nothing to draw on");
    dc.Rectangle(0, 0, 5, 5);
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
}

// Changes are heard as one growing box until the screen has taken the picture; after that the
// same pixel is news again, or the screen would keep the old one.
TEST_F(DrawingTest, ChangesAreHeardAgainOnceTheScreenHasTakenThem)
{
    dc.SetPixelV(5, 5, kBlue);
    dc.SetPixelV(6, 5, kBlue);
    ASSERT_EQ(changes.size(), 2u);
    // The listener gets the union of both pixels, not just the second: columns 5 and 6 of row 5,
    // with right and bottom exclusive.
    EXPECT_EQ(CRect(changes.back()), CRect(5, 5, 7, 6));
    // The colour changes, but the pixel lies in the box still waiting to be shown, so the listener
    // is not called a third time.
    dc.SetPixelV(5, 5, kBlack);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(CRect(surface.Unshown()), CRect(5, 5, 7, 6));

    // Empties the waiting box, so the next change starts a new one of a single pixel instead of
    // growing the old one.
    surface.Shown();
    dc.SetPixelV(5, 5, kYellow);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(CRect(changes.back()), CRect(5, 5, 6, 6));
}

TEST_F(DrawingTest, FillSolidRectFillsExactlyItsAreaAndSetsTheBackgroundColour)
{
    // The arguments are x, y, width and height: columns 3 to 7 and rows 4 to 5, which makes 10
    // pixels.
    dc.FillSolidRect(3, 4, 5, 2, kYellow);
    const Bounds filled = PixelsOf(kYellow);
    EXPECT_EQ(filled.count, 10);
    EXPECT_EQ(filled.left, 3);
    EXPECT_EQ(filled.top, 4);
    EXPECT_EQ(filled.right, 7);
    EXPECT_EQ(filled.bottom, 5);
    EXPECT_EQ(dc.GetBkColor(), kYellow);

    // The parts outside the surface are cut off, leaving exactly 240 * 80 pixels.
    const CRect beyond(-10, -10, kWidth + 10, kHeight + 10);
    dc.FillSolidRect(&beyond, kBlue);
    EXPECT_EQ(PixelsOf(kBlue).count, kWidth * kHeight);
    EXPECT_EQ(dc.GetBkColor(), kBlue);
}

struct LineCase {
    const char* name;
    CPoint from, to;
};

TEST_F(DrawingTest, LinesLeaveOutTheirEndPoint)
{
    const LineCase cases[] = {
        {"horizontal", {2, 5}, {8, 5}}, {"leftwards", {8, 5}, {2, 5}}, {"vertical", {3, 1}, {3, 6}},
        {"upwards", {3, 6}, {3, 1}},    {"diagonal", {1, 1}, {5, 5}},  {"anti-diagonal", {9, 1}, {5, 5}},
        {"steep", {10, 0}, {12, 7}},    {"shallow", {0, 20}, {9, 17}}, {"off the edge", {-3, 2}, {4, 2}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = surface.Image();
        dc.MoveTo(c.from);
        EXPECT_TRUE(dc.LineTo(c.to));
        // A line has one pixel for each step along its longer axis. The steep case goes 2 across
        // and 7 down, so it has 7 pixels, the end point being left out.
        const int length = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        // Only the case that starts left of the surface loses pixels: from x = -3 the columns -3,
        // -2 and -1 are cut, leaving 4 of 7.
        const int offSurface = std::max(0, -static_cast<int>(c.from.x));
        const Bounds ink = PixelsOf(kBlack);
        EXPECT_EQ(ink.count, length - offSurface);
        EXPECT_EQ(dc.GetPixel(c.to.x, c.to.y), kGrey);
        if (offSurface == 0) {
            EXPECT_EQ(dc.GetPixel(c.from.x, c.from.y), kBlack);
        }
        EXPECT_GE(ink.left, std::min(c.from.x, c.to.x));
        EXPECT_LE(ink.right, std::max(c.from.x, c.to.x));
        EXPECT_GE(ink.top, std::min(c.from.y, c.to.y));
        EXPECT_LE(ink.bottom, std::max(c.from.y, c.to.y));
        ExpectChangesReported(before);
        // Without this the black of one case would be counted in the next.
        dc.FillSolidRect(0, 0, kWidth, kHeight, kGrey);
    }
}

TEST_F(DrawingTest, LineToMovesTheCurrentPosition)
{
    dc.MoveTo(1, 1);
    dc.LineTo(4, 1);
    // MoveTo returns the position it replaces. That is the line's end point, although the line did
    // not draw it.
    EXPECT_EQ(dc.MoveTo(0, 0), CPoint(4, 1));
}

using Figure = void (*)(CDC&);

struct InversionCase {
    const char* name;
    Figure draw;
    int invertedPixels;
};

// The counts hold only if no pixel is inverted twice, as a second inversion would restore it. The
// 10 by 6 rectangle has 2 * 10 + 2 * 6 - 4 = 28 outline pixels, its corners being taken once. Each
// polyline segment leaves its end point to the next one, so three segments of 10 give 30. The
// rectangle over the edge shows only column 2 and row 2, which are 3 + 3 - 1 = 5 pixels.
TEST_F(DrawingTest, InvertingTwiceRestoresAndInvertsEachPixelOnce)
{
    // clang-format off
    const InversionCase cases[] = {
        {"data line", [](CDC& d) { d.MoveTo(25, 20); d.LineTo(25, 60); }, 40},
        {"polyline", [](CDC& d) { d.MoveTo(10, 40); d.LineTo(20, 40); d.LineTo(20, 50); d.LineTo(10, 50); }, 30},
        {"rectangle", [](CDC& d) { d.Rectangle(10, 10, 20, 16); }, 2 * 10 + 2 * 6 - 4},
        {"band given bottom-left to top-right", [](CDC& d) { d.Rectangle(30, 50, 50, 30); }, 4 * 20 - 4},
        {"one pixel wide", [](CDC& d) { d.Rectangle(5, 5, 6, 9); }, 4},
        {"one pixel", [](CDC& d) { d.Rectangle(5, 5, 6, 6); }, 1},
        {"empty", [](CDC& d) { d.Rectangle(5, 5, 5, 5); }, 0},
        {"over the edge", [](CDC& d) { d.Rectangle(-2, -2, 3, 3); }, 5},
    };
    // clang-format on
    FillPattern();
    const QImage original = surface.Image();
    // With a filling brush the inside would change as well, and the counts are for outlines only.
    dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(dc.SetROP2(R2_NOT), R2_COPYPEN);
    for (const InversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw(dc);
        int inverted = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The alpha byte is masked off so that the inverse is a plain XOR of the 24 colour
                // bits. No value equals its own inverse, so a pixel is either inverted or
                // unchanged, and anything else fails.
                const QRgb was = original.pixel(x, y) & 0xFFFFFF;
                const QRgb now = surface.Image().pixel(x, y) & 0xFFFFFF;
                if (now == (was ^ 0xFFFFFF))
                    ++inverted;
                else
                    ASSERT_EQ(now, was) << x << "," << y;
            }
        EXPECT_EQ(inverted, c.invertedPixels);
        ExpectChangesReported(original);
        // The second drawing must bring back the whole picture, which also leaves the pattern
        // ready for the next case.
        c.draw(dc);
        EXPECT_EQ(surface.Image(), original);
    }
}

TEST_F(DrawingTest, RectangleOutlinesInThePenAndFillsWithTheBrush)
{
    // Inclusive corners of the outline drawn by Rectangle(2, 2, 7, 6).
    const auto outlineOnly = [this](COLORREF inside) {
        for (int y = 2; y <= 5; ++y)
            for (int x = 2; x <= 6; ++x) {
                const bool edge = x == 2 || x == 6 || y == 2 || y == 5;
                EXPECT_EQ(dc.GetPixel(x, y), edge ? kBlack : inside) << x << "," << y;
            }
        // The figure covers 5 by 4 = 20 pixels, 3 by 2 = 6 of them inside. When the inside stays
        // grey, only the 14 of the outline differ.
        EXPECT_EQ(PixelsOtherThan(kGrey).count, inside == kGrey ? 14 : 20);
    };

    dc.Rectangle(2, 2, 7, 6);
    outlineOnly(kWhite);

    dc.FillSolidRect(0, 0, kWidth, kHeight, kGrey);
    // Returns the brush it replaces, which is selected again below to show that filling comes
    // back.
    CGdiObject* previous = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(2, 2, 7, 6);
    outlineOnly(kGrey);

    dc.SelectObject(previous);
    dc.Rectangle(2, 2, 7, 6);
    outlineOnly(kWhite);
}

// A positive height asks for the height of the whole cell, so the tests expect GetTextExtent to
// give the same number back as cy.
CFont MakeFont(int height, int weight = FW_NORMAL, bool italic = false)
{
    CFont font;
    font.CreateFont(height, 0, 0, 0, weight, italic, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN, nullptr);
    return font;
}

TEST_F(DrawingTest, OpaqueTextFillsItsCellsTransparentTextOnlyItsGlyphs)
{
    CFont font = MakeFont(12);
    dc.SelectObject(&font);
    dc.SetTextColor(kBlue);
    dc.SetBkColor(kYellow);
    const CString text = "Scale ﾄﾞﾚ";
    const CSize cell = dc.GetTextExtent(text);
    ASSERT_EQ(cell.cy, 12);
    ASSERT_GT(cell.cx, 0);

    struct {
        int mode;
        COLORREF behind;
    } const modes[] = {{OPAQUE, kYellow}, {TRANSPARENT, kGrey}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        dc.FillSolidRect(0, 0, kWidth, kHeight, kGrey);
        // Has to follow FillSolidRect, which makes its own colour the background colour: without
        // this line the opaque text would get grey cells.
        dc.SetBkColor(kYellow);
        dc.SetBkMode(m.mode);
        dc.TextOut(10, 20, text);
        int ink = 0;
        for (int y = 20; y < 20 + cell.cy; ++y)
            for (int x = 10; x < 10 + cell.cx; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                // Inside the cell only the text colour and the expected ground are allowed, so a
                // blended pixel at a glyph's edge fails too.
                if (c == kBlue)
                    ++ink;
                else
                    ASSERT_EQ(c, m.behind) << x << "," << y;
            }
        EXPECT_GT(ink, 20);
        const Bounds touched = PixelsOtherThan(kGrey);
        EXPECT_GE(touched.left, 10);
        EXPECT_GE(touched.top, 20);
        EXPECT_LT(touched.right, 10 + cell.cx);
        EXPECT_LT(touched.bottom, 20 + cell.cy);
        if (m.mode == OPAQUE) {
            // Neither the blue ink nor the yellow ground is grey, so an opaque text must have
            // changed every pixel of its cell.
            EXPECT_EQ(touched.count, cell.cx * cell.cy);
        }
    }
}

struct FontCase {
    int height;
    int weight;
    bool italic;
    const char* text;
};

TEST_F(DrawingTest, TextSitsInsideItsCellInTheTextColourOnly)
{
    const FontCase cases[] = {
        {10, FW_NORMAL, false, "ﾄﾞ"},
        {12, FW_NORMAL, false, "Ag|jy_"},
        {16, FW_NORMAL, false, "▼"},
        {12, FW_NORMAL, false, " ﾄﾞ"},
        {16, FW_SEMIBOLD, true, "１．音の出し方"},
        {32, FW_SEMIBOLD, true, "Tovarin"},
        {16, FW_SEMIBOLD, true, "「次ぎ」を押すと"},
        {32, FW_SEMIBOLD, false, "効果ダイアログ"},
        {19, FW_NORMAL, false, "操作説明"},
    };
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlue);
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.height);
        dc.FillSolidRect(0, 0, kWidth, kHeight, kGrey);
        const QImage before = surface.Image();
        CFont font = MakeFont(c.height, c.weight, c.italic);
        dc.SelectObject(&font);
        EXPECT_EQ(dc.GetTextExtent(c.text).cy, c.height);
        dc.TextOut(20, 10, c.text);
        const Bounds ink = PixelsOtherThan(kGrey);
        EXPECT_GT(ink.count, 0);
        // Every changed pixel must have exactly the text colour. A blended one would count as ink
        // but not as blue.
        EXPECT_EQ(PixelsOf(kBlue).count, ink.count) << "antialiased pixels";
        // Left, top and bottom are bounded but the right is not, so a slanted glyph may lean past
        // the measured width.
        EXPECT_GE(ink.left, 20);
        EXPECT_GE(ink.top, 10);
        EXPECT_LT(ink.bottom, 10 + c.height);
        ExpectChangesReported(before);
    }
}

TEST_F(DrawingTest, DefaultFontHasA16PixelCellAndDrawsTheMarker)
{
    // No font has been selected yet, so this measures the one a new CDC starts with.
    EXPECT_EQ(dc.GetTextExtent("▼").cy, 16);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlue);
    dc.TextOut(20, 5, "▼");
    const Bounds ink = PixelsOf(kBlue);
    EXPECT_GT(ink.count, 10);
    EXPECT_GE(ink.top, 5);
    EXPECT_LT(ink.bottom, 5 + 16);
}

TEST_F(DrawingTest, DrawTextCentresEachLineBelowTheOther)
{
    const CString lines[] = {"１/拡大率が限界です", "初期値に戻します"};
    CRect rect(0, 16, 200, 80);
    dc.SetBkColor(kYellow);
    // Two lines of 16 pixels each: DrawText returns the height of the text, 32, not that of the
    // rectangle, 64.
    EXPECT_EQ(dc.DrawText(lines[0] + "\n" + lines[1], rect, DT_CENTER), 32);
    const QImage drawn = surface.Image();

    // The same lines are placed by hand with TextOut on a second surface, each starting at half
    // the width left over, at y = 16 and y = 32. Comparing whole images checks glyphs, opaque
    // cells and untouched ground at once.
    Surface expected(kWidth, kHeight, kGrey);
    CDC reference(&expected);
    reference.SetBkColor(kYellow);
    for (int i = 0; i < 2; ++i)
        reference.TextOut((200 - reference.GetTextExtent(lines[i]).cx) / 2, 16 + 16 * i, lines[i]);
    EXPECT_EQ(drawn, expected.Image());
}

TEST_F(DrawingTest, DrawTextStaysInsideItsRectangle)
{
    CRect rect(10, 10, 30, 30);
    // Three lines of 16 pixels need 48 rows where there are 20, and the first is too wide, so the
    // text must be cut both across and down.
    dc.DrawText("a line far wider than the rectangle\nand another\nand a third", rect, DT_CENTER);
    const Bounds touched = PixelsOtherThan(kGrey);
    EXPECT_GT(touched.count, 0);
    EXPECT_GE(touched.left, 10);
    EXPECT_GE(touched.top, 10);
    EXPECT_LT(touched.right, 30);
    EXPECT_LT(touched.bottom, 30);
}

TEST(CStringTest, FormatFindMid)
{
    CString s;
    // 1.6 with 15 decimals takes 17 characters. The width of 18 adds a space in front, and the
    // format ends with one.
    s.Format("%18.15f ", 1.6);
    EXPECT_EQ(s, " 1.600000000000000 ");
    s.Format("%s and %d", std::string(500, 'x').c_str(), 42);
    EXPECT_EQ(s.GetLength(), 500 + 7);
    EXPECT_EQ(s.Mid(500), " and 42");

    const CString text = "Scale C  http://x";
    EXPECT_EQ(text.Find("Scale"), 0);
    EXPECT_EQ(text.Find("http"), 9);
    EXPECT_EQ(text.Find("Stop"), -1);
    // The search starts at index 7, just past the only C at index 6. A start beyond the end finds
    // nothing either.
    EXPECT_EQ(text.Find("C", 7), -1);
    EXPECT_EQ(text.Find("C", 100), -1);
    // Positions out of range are clamped: past the end gives an empty string, and -1 counts as 0.
    EXPECT_EQ(text.Mid(100), "");
    EXPECT_EQ(text.Mid(-1), text);
    EXPECT_EQ(text.Left(5), "Scale");
}

// On a screen of scale 2 each pixel of the program is a block of 2 x 2 device pixels.
class ScaledSurfaceTest : public testing::Test {
protected:
    static constexpr int kScale = 2;

    ScaledSurfaceTest() : surface(60, 40, kGrey, kScale), dc(&surface) {}

    QRgb Device(int x, int y) const { return surface.Image().pixel(x, y) & 0xFFFFFF; }
    // Whether every block of the area is of one colour, as the program's pixels enlarged would be.
    bool AllBlocksPlain(int left, int top, int right, int bottom) const
    {
        // For d = 1, 2, 3 the offsets are (1, 0), (0, 1) and (1, 1), each compared with the top
        // left device pixel of its block.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                for (int d = 1; d < kScale * kScale; ++d)
                    if (Device(kScale * x + d % kScale, kScale * y + d / kScale) != Device(kScale * x, kScale * y))
                        return false;
        return true;
    }

    Surface surface;
    CDC dc;
};

TEST_F(ScaledSurfaceTest, PixelsFillsAndInvertedFiguresAreWholeBlocks)
{
    ASSERT_EQ(surface.Image().size(), QSize(120, 80));
    dc.SetPixel(3, 4, kBlue);
    dc.FillSolidRect(10, 5, 7, 3, kYellow);
    dc.MoveTo(30, 2);
    dc.LineTo(30, 20);
    EXPECT_EQ(dc.GetPixel(3, 4), kBlue);
    // Pixel (3, 4) covers device columns 6 to 7 and rows 8 to 9. This is its far corner, and (8,
    // 8) already belongs to the next pixel.
    EXPECT_EQ(Device(7, 9), qRgb(0, 0, 200) & 0xFFFFFF);
    EXPECT_EQ(Device(8, 8), qRgb(192, 192, 192) & 0xFFFFFF);
    EXPECT_EQ(dc.GetPixel(16, 7), kYellow);
    EXPECT_EQ(dc.GetPixel(17, 7), kGrey);
    EXPECT_EQ(dc.GetPixel(30, 19), kBlack);
    EXPECT_EQ(dc.GetPixel(30, 20), kGrey);
    EXPECT_TRUE(AllBlocksPlain(0, 0, 60, 40));

    const QImage before = surface.Image().copy();
    dc.SetROP2(R2_NOT);
    dc.SelectStockObject(NULL_BRUSH);
    // The second round restores the picture only if it inverts the same device pixels as the
    // first. Where line and rectangle cross, a pixel is inverted twice in each round, which
    // restores it as well.
    for (int i = 0; i < 2; ++i) {
        dc.Rectangle(2, 3, 40, 30);
        dc.MoveTo(25, 0);
        dc.LineTo(25, 40);
    }
    EXPECT_EQ(surface.Image(), before);
}

TEST_F(ScaledSurfaceTest, TextsAndSlantedLinesAreDrawnAtTheScreensResolution)
{
    CFont font = MakeFont(12);
    dc.SelectObject(&font);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(2, 2, "Scale ﾄﾞﾚ");
    // At least one block must mix colours, which glyphs merely enlarged from program pixels could
    // not do.
    EXPECT_FALSE(AllBlocksPlain(0, 0, 60, 16));

    dc.MoveTo(2, 20);
    dc.LineTo(40, 30);
    // The area starts at row 17, below the 12 rows of text from row 2, so that a mixed block here
    // can only come from the line.
    EXPECT_FALSE(AllBlocksPlain(0, 17, 60, 40));
    // The line still starts on its first pixel and ends before its last.
    EXPECT_EQ(dc.GetPixel(2, 20), kBlack);
    EXPECT_EQ(dc.GetPixel(40, 30), kGrey);
}

}  // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The application keeps referring to argc and argv, so both must outlive it, as main's own
    // parameters do.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
