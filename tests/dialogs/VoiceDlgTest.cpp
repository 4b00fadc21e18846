// The voice dialog and its command: the grid, choosing with the mouse, and what OK shows and sends.
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ViewHost.h"
#include "dialogs/VoiceDlg.h"
#include "platform/backend/Surface.h"
#include "res/ResourceIds.h"
#include "tests/view/TextProbe.h"

namespace {

// Checks the voice dialog by clicking cells, reading their fill and comparing the view's status
// line, program and MIDI event after OK. The 40 cells run down the columns, ten to a column: index
// / 10 is the column and index % 10 the row. Rows are 16 pixels high and start at y = 32.
// CellPoint, CellFill and the hit test's table all rest on this layout and must change together
// with it.
constexpr COLORREF kCellColor = RGB(50, 200, 200);
constexpr COLORREF kSelectedColor = RGB(224, 224, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kStatusHeight = 12;

class VoiceTest : public testing::Test {
protected:
    ViewHost host;
    CTovarinView& view = *host.view;

    void SetUp() override { host.midi->events.clear(); }

    void Open(const std::function<void(CVoiceDlg&)>& act) { WhileOpen(host, ID_VOICE, act); }
    // The middle of a cell's fill.
    static CPoint CellPoint(const CVoiceDlg& dlg, int index)
    {
        // With columns of 88, cell 36 is in column 3, row 6: x = 264 + 44 = 308 and y = 32 + 96 +
        // 8 = 136.
        return CPoint(index / 10 * dlg.m_nColWidth + dlg.m_nColWidth / 2, 32 + index % 10 * 16 + 8);
    }
    static void Click(CVoiceDlg& dlg, CPoint p)
    {
        SendMouse(&dlg, WM_LBUTTONDOWN, p.x, p.y);
        SendMouse(&dlg, WM_LBUTTONUP, p.x, p.y);
    }
    // The top-left pixel of a cell's fill, clear of its text.
    static COLORREF CellFill(const CVoiceDlg& dlg, int index)
    {
        // The 2 added to the row stands for the 32 pixels above the grid. Cell 15 at a width of 88
        // is read at x = 90, y = 114.
        return dlg.GetSurface()->Pixel(index / 10 * dlg.m_nColWidth + 2, (index % 10 + 2) * 16 + 2);
    }
    // Checks the line both in the view's field and on its surface. 0xC0 is a program change on the
    // first channel, whose data byte counts from 0, so voice 67 is sent as 66. Exactly one event
    // is expected, so the caller must have emptied the list before opening the dialog.
    void ExpectChoice(const CString& line, int program)
    {
        EXPECT_EQ(view.m_strStatus, line);
        EXPECT_TRUE(TextShownAt(*view.GetSurface(), 200, 106, line, kStatusHeight, kBlack, view.m_crBack));
        ASSERT_EQ(host.midi->events.size(), 1u);
        EXPECT_EQ(host.midi->events[0].status, 0xC0);
        EXPECT_EQ(host.midi->events[0].data1, program);
        EXPECT_EQ(view.m_nProgram, program);
    }
};

TEST_F(VoiceTest, FirstOpeningSelectsTheFirstCellAndOkChoosesIt)
{
    std::vector<COLORREF> fills;
    Open([&](CVoiceDlg& dlg) {
        // The first cell and its neighbour, the two sides of the step from the first column to the
        // second, and the last cell.
        for (int i : {0, 1, 9, 10, 39})
            fills.push_back(CellFill(dlg, i));
        ClickButton(&dlg, IDOK);
    });
    EXPECT_EQ(fills, (std::vector<COLORREF>{kSelectedColor, kCellColor, kCellColor, kCellColor, kCellColor}));
    ExpectChoice("   1 GrandPiano         ", 0);
    EXPECT_EQ(view.m_nVoiceIndex, 0);
}

TEST_F(VoiceTest, ClickedCellGivesItsProgramAndLine)
{
    struct Case {
        int index;
        const char* line;
        int program;
    };
    // The cell's index is not the program: cell 30 is voice 67 and sends 66.
    for (const Case& c : {Case{30, "  67 TenorSax         ", 66}, Case{36, " 105 Sitar         ", 104},
                          Case{39, " 116 WoodBlok         ", 115}}) {
        // SetUp clears the events only once, before the first round.
        host.midi->events.clear();
        COLORREF selected = 0;
        Open([&](CVoiceDlg& dlg) {
            Click(dlg, CellPoint(dlg, c.index));
            selected = CellFill(dlg, c.index);
            ClickButton(&dlg, IDOK);
        });
        EXPECT_EQ(selected, kSelectedColor) << c.index;
        ExpectChoice(c.line, c.program);
        EXPECT_EQ(view.m_nVoiceIndex, c.index);
    }
}

// Client width 355: columns of 88, and a strip of 3 pixels right of the fourth that is no cell.
TEST_F(VoiceTest, HitTestCoversTheGridOnly)
{
    struct Case {
        int x, y, cell;
    };
    std::vector<int> found;
    int colWidth = 0, clientWidth = 0;
    // The points lie on both sides of the grid's edges. (88, 48) is column 1, row 1 and so cell
    // 11; x = 351 is the last column of pixels of the fourth column, as 4 * 88 = 352. The negative
    // x matters because -1 / 88 is 0 in C++ and would pass for the first column.
    const Case cases[] = {{5, 31, -1},  {5, 32, 0},     {5, 191, 9},    {5, 192, -1}, {87, 47, 0},
                          {88, 48, 11}, {351, 191, 39}, {352, 100, -1}, {-1, 100, -1}};
    Open([&](CVoiceDlg& dlg) {
        CRect client;
        dlg.GetClientRect(&client);
        clientWidth = client.Width();
        colWidth = dlg.m_nColWidth;
        for (const Case& c : cases)
            found.push_back(dlg.HitTest(CPoint(c.x, c.y)));
        ClickButton(&dlg, IDCANCEL);
    });
    // The table holds only for these widths, so a different layout stops the test here instead of
    // failing point by point.
    ASSERT_EQ(clientWidth, 355);
    ASSERT_EQ(colWidth, 88);
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], cases[i].cell) << "(" << cases[i].x << ", " << cases[i].y << ")";
}

TEST_F(VoiceTest, DragOverTheGridKeepsTheLastCellPassedInside)
{
    Open([&](CVoiceDlg& dlg) {
        // Cells 5 and 15 share a row in neighbouring columns.
        const CPoint start = CellPoint(dlg, 5);
        const CPoint over = CellPoint(dlg, 15);
        SendMouse(&dlg, WM_LBUTTONDOWN, start.x, start.y);
        SendMouse(&dlg, WM_MOUSEMOVE, over.x, over.y);
        SendMouse(&dlg, WM_MOUSEMOVE, -30, 400);  // outside the dialog
        SendMouse(&dlg, WM_LBUTTONUP, -30, 400);
        // The release outside must still reach the dialog and end the mouse capture, and the
        // choice stays at 15 rather than going back to 5.
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(dlg.m_nVoice, 15);
        // A press off the grid, then a drag onto it, changes nothing.
        SendMouse(&dlg, WM_LBUTTONDOWN, 5, 20);
        SendMouse(&dlg, WM_MOUSEMOVE, start.x, start.y);
        SendMouse(&dlg, WM_LBUTTONUP, start.x, start.y);
        EXPECT_EQ(dlg.m_nVoice, 15);
        ClickButton(&dlg, IDOK);
    });
    ExpectChoice("  43 Cello         ", 42);
}

TEST_F(VoiceTest, CancelKeepsTheOldSelectionAndSendsNothing)
{
    // A cell other than the first, so that a selection reset to the start would show on the second
    // opening.
    view.m_nVoiceIndex = 12;
    view.m_strStatus = "before";
    COLORREF previous = 0;
    Open([&](CVoiceDlg& dlg) {
        Click(dlg, CellPoint(dlg, 3));
        ClickButton(&dlg, IDCANCEL);
    });
    Open([&](CVoiceDlg& dlg) {
        previous = CellFill(dlg, 12);
        ClickButton(&dlg, IDCANCEL);
    });
    EXPECT_EQ(previous, kSelectedColor);
    EXPECT_EQ(view.m_nVoiceIndex, 12);
    EXPECT_EQ(view.m_strStatus, "before");
    EXPECT_TRUE(host.midi->events.empty());
}

}  // namespace
