// The first paint and the full repaint, checked by the pixels of the view's surface.
#include <gtest/gtest.h>

#include <QWidget>

#include "TextProbe.h"
#include "ViewHost.h"
#include "core/Homepage.h"
#include "platform/backend/Surface.h"
#include "res/ResourceIds.h"

namespace {

// Checks what the view paints by reading single pixels of its surface, partly against the view's
// own palette, index and note tables. Constructing the host already runs the first paint, so many
// tests read the surface straight away; others spoil part of it, invalidate the view and call
// Paint to see what is drawn again. The draw state decides what a paint does: 0 sets up and
// samples the background, 1 is what the first paint leaves, and 2 and 3 draw nothing.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGraphFill = RGB(176, 208, 200);
constexpr COLORREF kGraphMiddle = RGB(100, 100, 255);

// Keeps the three colour bytes and clears the fourth, which the complement would otherwise set, so
// that the result can equal a colour made by RGB: RGB(10, 20, 30) becomes RGB(245, 235, 225).
COLORREF Inverted(COLORREF c) { return ~c & 0x00FFFFFF; }

class PaintingTest : public testing::Test {
protected:
    ViewHost host;
    CTovarinView& view = *host.view;
    const Surface& surface = *view.GetSurface();

    COLORREF Palette(int index) const { return RGB(view.m_anRed[index], view.m_anGreen[index], view.m_anBlue[index]); }
};

TEST_F(PaintingTest, FirstPaintSetsUpAndLeavesTheSampledState)
{
    EXPECT_EQ(view.m_crBack, view.GetBackgroundColor());
    EXPECT_TRUE(host.midi->isOpen);
    EXPECT_EQ(view.m_nDrawState, 1);
    EXPECT_EQ(view.m_strScale, "cscale");
    EXPECT_FALSE(view.GetDlgItem(IDC_ENTER)->IsWindowEnabled());
    EXPECT_TRUE(view.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
    EXPECT_EQ(view.m_ptDragStart, CPoint(0, 0));
    EXPECT_EQ(view.m_ptDragEnd, CPoint(0, 0));
    ASSERT_GE(host.services.waitCursor.size(), 2u);
    EXPECT_TRUE(host.services.waitCursor.front().second);
    EXPECT_FALSE(host.services.waitCursor.back().second);
}

// The colour is taken from the screen, not from what the system says dialogs have.
TEST(FirstPaint, TakesTheBackgroundColourFromTheScreen)
{
    ViewHost host(false);
    // The erase that the initial update asked for runs with a paint that draws nothing.
    host.view->m_nDrawState = 2;
    host.Paint();
    const COLORREF shown = RGB(10, 20, 30);
    {
        CClientDC dc(host.view.get());
        dc.SetPixel(2, 2, shown);
    }
    // State 0 makes the next paint take the background colour anew; invalidating without an erase
    // keeps the planted pixel on the surface until then.
    host.view->m_nDrawState = 0;
    host.view->Invalidate(FALSE);
    host.Paint();
    EXPECT_EQ(host.view->m_crBack, shown);
    EXPECT_EQ(host.view->GetSurface()->Pixel(10, 50), shown);
}

// The entries are transcribed independently of the code's palette table.
TEST_F(PaintingTest, PaletteHasItsFixedColours)
{
    struct Case {
        int index;
        COLORREF color;
    };
    for (const Case& c : {Case{0, RGB(0, 250, 255)}, Case{19, RGB(255, 0, 223)}, Case{27, RGB(206, 162, 184)},
                          Case{47, RGB(24, 135, 58)}, Case{49, kBlack}}) {
        EXPECT_EQ(Palette(c.index), c.color) << "index " << c.index;
    }
}

// Whatever lay on the zoom area (a band, an old marker) is painted over by frame and picture.
TEST_F(PaintingTest, FrameAndPictureCoverTheZoomAreaWithTheInvertedDataLine)
{
    const COLORREF junk = RGB(1, 2, 3);
    {
        CClientDC dc(&view);
        dc.FillSolidRect(0, 0, 120, 120, junk);
    }
    view.Invalidate(FALSE);
    host.Paint();

    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            if (x >= 20 && x < 100 && y >= 20 && y < 100) {
                // Position less 20 gives column and row in the picture; x 60 is column 60 - 20 =
                // 40, where the data line stands after the first paint.
                const COLORREF color = Palette(view.m_anIndex[x - 20][y - 20]);
                ASSERT_EQ(c, x == 60 ? Inverted(color) : color) << x << ", " << y;
            } else if (y < 5 || (y >= 20 && y < 100)) {
                // Rows 0 to 4 and the margins beside the picture hold neither marker nor letters,
                // so only the background may appear there.
                ASSERT_EQ(c, view.m_crBack) << x << ", " << y;
            } else {
                // The marker above, the span's letters below.
                ASSERT_TRUE(c == view.m_crBack || c == (y < 20 ? view.m_crMarker : kBlack)) << x << ", " << y;
            }
        }
    }
}

TEST_F(PaintingTest, MarkerStandsAboveTheDataLineInTheScaleColour)
{
    EXPECT_EQ(view.m_crMarker, RGB(100, 100, 112));
    const int markerWidth = CFont::Default().TextWidth(QString::fromUtf8("▼"));
    int markerPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 120; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            if (c == view.m_crBack)
                continue;
            ASSERT_EQ(c, view.m_crMarker) << x << ", " << y;
            EXPECT_GE(x, 53);
            EXPECT_LT(x, 53 + markerWidth);
            EXPECT_GE(y, 5);
            ++markerPixels;
        }
    }
    // Catches a marker that is missing altogether, which the checks inside the loop would let
    // pass.
    EXPECT_GT(markerPixels, 10);
}

TEST_F(PaintingTest, CellsAndKeysWithTheirLabels)
{
    // The right and bottom of a CRect lie just outside it, hence the - 1 for the edge. Inside a
    // key the rows above top + 13 are skipped because the label is there; a cell, 4 wide, is
    // checked in full. A failed assertion leaves only this lambda, not the test.
    auto expectOutlined = [&](const CRect& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const bool edge = x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1;
                if (edge) {
                    ASSERT_EQ(surface.Pixel(x, y), kBlack) << x << ", " << y;
                } else if (y >= r.top + 13 || r.Width() == 4) {
                    ASSERT_EQ(surface.Pixel(x, y), kWhite) << x << ", " << y;
                }
            }
        }
    };
    for (int i = 0; i < 80; ++i) {
        // Cell 12 runs from x 68 up to but not including 72. The 80 cells of 4 pixels are as wide
        // as the 16 keys of 20, 320 in all, so both rows fill the play area from 20 to 340.
        EXPECT_EQ(view.m_arcCell[i], CRect(20 + 4 * i, 120, 24 + 4 * i, 140));
        expectOutlined(view.m_arcCell[i]);
    }
    for (int j = 0; j < 16; ++j) {
        const CRect key(20 + 20 * j, 140, 40 + 20 * j, 160);
        EXPECT_EQ(view.m_arcKey[j], key);
        expectOutlined(key);
        EXPECT_TRUE(TextShownAt(surface, key.left + 3, key.top + 3, view.m_astrKeyLabel[j], 10, kBlack, kWhite));
    }
    EXPECT_EQ(view.m_rcPlay, CRect(20, 120, 340, 160));
}

TEST_F(PaintingTest, ScaleGraphShowsTheCellNotesOverThreeDottedLevels)
{
    const CRect box = view.m_rcGraph;
    ASSERT_EQ(box, CRect(185, 54, 345, 105));
    int fill = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            ASSERT_TRUE(c == kGraphFill || c == kBlack || c == kWhite || c == kGraphMiddle) << x << ", " << y;
            fill += c == kGraphFill;
        }
    }
    EXPECT_GT(fill, box.Width() * box.Height() / 2);

    struct Level {
        int y;
        COLORREF color;
    };
    // Each level is a height above the graph's lower edge at 105: 105 - 24 = 81 is also where the
    // curve puts a note of 66, since 66 / 3 + 2 = 24.
    for (const Level& level : {Level{105 - 28, kWhite}, Level{105 - 24, kGraphMiddle}, Level{105 - 19, kWhite}}) {
        int dots = 0;
        for (int i = 0; i < 80; ++i) {
            const COLORREF dot = surface.Pixel(box.left + 2 * i, level.y);
            const COLORREF between = surface.Pixel(box.left + 2 * i + 1, level.y);
            // The note curve may cross a level, so black is accepted in place of a dot or a gap.
            EXPECT_TRUE(dot == level.color || dot == kBlack) << "level " << level.y << ", dot " << i;
            EXPECT_TRUE(between == kGraphFill || between == kBlack) << "level " << level.y << ", gap " << i;
            dots += dot == level.color;
        }
        // With black allowed above, a level that is wholly covered would pass; more than 60 of the
        // 80 dots must keep their own colour.
        EXPECT_GT(dots, 60) << "level " << level.y;
    }

    EXPECT_EQ(surface.Pixel(box.left, 105 - view.m_anCellNote[0] / 3 - 2), kBlack);
    // Note i is looked up two pixels right of 2 * i, and the division drops the remainder. The
    // last index is 78, at x 185 + 158 = 343; note 79 would fall on 345, just outside the graph.
    for (int i = 1; i < 79; ++i)
        EXPECT_EQ(surface.Pixel(box.left + 2 * i + 2, 105 - view.m_anCellNote[i] / 3 - 2), kBlack) << "note " << i;

    // The label is drawn without a background of its own.
    int letters = 0;
    for (int y = 54; y < 66; ++y) {
        for (int x = 187; x < 215; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            EXPECT_TRUE(c == kGraphFill || c == kBlack) << x << ", " << y;
            letters += c == kBlack;
        }
    }
    EXPECT_GT(letters, 20);
}

TEST_F(PaintingTest, FixedLines)
{
    EXPECT_TRUE(TextShownAt(surface, 2, 102, " 1.600000000000000 ", 12, kBlack, view.m_crBack));
    EXPECT_TRUE(TextShownAt(surface, 14, 208, "key : Pedal 'P'  Moduration 'M' & 'B'  Tranceposition 'U' & 'D'", 12,
                            kBlack, view.m_crBack));
    EXPECT_TRUE(TextShownAt(surface, 150, 232, kHomepageUrl, 12, kWhite, view.m_crBack));
}

// Colours follow the text's role, never its words: a translation cannot change them.
TEST_F(PaintingTest, StatusTextColoursAndSizes)
{
    using Role = CTovarinView::TextRole;
    struct Case {
        int size;
        const char* text;
        Role role;
        int height;
        COLORREF color;
        bool onWhite;
    };
    // Sizes 12 and 16 are used as the height itself, on the view's background; 100 and 140 give
    // heights 10 and 14 and come with white behind the letters.
    const Case cases[] = {
        {12, "Stop [Ctrl] key", Role::StopHint, 12, RGB(200, 100, 0), false},
        {12, "Halt [Strg]", Role::StopHint, 12, RGB(200, 100, 0), false},
        {12, "see http://a.example", Role::Link, 12, kWhite, false},
        {12, "Stop, see http://a.example", Role::Status, 12, kBlack, false},
        {16, "Pedal On  ", Role::Status, 16, kBlack, false},
        {100, " ﾄﾞ", Role::Status, 10, kBlack, true},
        {140, "Stop", Role::StopHint, 14, RGB(200, 100, 0), true},
    };
    for (const Case& c : cases) {
        view.DrawStatusText(c.size, 130, 60, c.text, c.role);
        EXPECT_TRUE(TextShownAt(surface, 130, 60, c.text, c.height, c.color, c.onWhite ? kWhite : view.m_crBack))
            << c.text;
    }
}

TEST_F(PaintingTest, PaintAfterOrDuringTheAutomaticPerformanceDrawsNothing)
{
    for (int state : {2, 3}) {
        // The text spoils the fixed number line at this place, so a paint that drew the line again
        // would change the image.
        view.DrawStatusText(12, 2, 102, "covered");
        const QImage before = surface.Image().copy();
        const auto waits = host.services.waitCursor.size();
        view.m_nDrawState = state;
        view.Invalidate(FALSE);
        host.Paint();
        EXPECT_EQ(surface.Image(), before) << "state " << state;
        EXPECT_EQ(host.services.waitCursor.size(), waits) << "state " << state;
    }
}

}  // namespace
