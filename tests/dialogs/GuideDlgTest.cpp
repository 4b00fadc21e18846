// The guide: the title page at the first paint, the help pages from the menu, Next, and the link.
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ViewHost.h"
#include "core/Homepage.h"
#include "dialogs/GuideDlg.h"
#include "dialogs/GuidePages.h"
#include "platform/backend/Surface.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"
#include "tests/view/TextProbe.h"

namespace {

// Checks the guide by its page number, by pixels of its surface, and by what the test services
// record: dialogs opened, cursors set, links opened and message boxes. GuideTest opens it with the
// help commands, while the title page has a test with its own host, where the first paint opens
// the guide. Callbacks look at the open dialog and then close it with OK. Mouse and pixel
// positions are in the dialog's client area.
constexpr COLORREF kTitlePageColor = RGB(0, 200, 200);
constexpr COLORREF kHelpPageColor = RGB(240, 255, 160);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kBodyHeight = 12;
const std::string kUrl = kHomepageUrl;

class GuideTest : public testing::Test {
protected:
    ViewHost host;
    CTovarinView& view = *host.view;

    void Open(UINT command, const std::function<void(CGuideDlg&)>& act) { WhileOpen(host, command, act); }
    // The events are processed after the click, so that a pending paint is done before the caller
    // looks at the new page.
    void Next(CGuideDlg& dlg)
    {
        ClickButton(&dlg, IDC_NEXT);
        host.services.ProcessEvents();
    }
    // The services keep a list of cursor changes, and the last entry is taken as the answer to
    // this move. The list must not be empty by then.
    CursorHandle CursorAt(CGuideDlg& dlg, int x, int y)
    {
        SendMouse(&dlg, WM_MOUSEMOVE, x, y);
        return host.services.cursorChanges.back().cursor;
    }
};

TEST(GuideTitlePage, ShowsAtTheFirstPaintOverTheCompleteView)
{
    int page = -1;
    int drawState = -1;
    COLORREF fill = 0;
    // This host is built with false and painted by hand below, so that onModal is in place when
    // the paint opens the guide.
    ViewHost host(false);
    host.services.onModal = [&](CDialog* dialog) {
        page = static_cast<CGuideDlg*>(dialog)->m_nPage;
        drawState = host.view->m_nDrawState;
        fill = dialog->GetSurface()->Pixel(1, 1);
        ClickButton(dialog, IDOK);
    };
    host.Paint();
    // Comparing the whole list also shows that no other dialog was opened.
    EXPECT_EQ(host.services.modalTemplates, std::vector<UINT>{IDD_GUIDE});
    EXPECT_EQ(page, 0);
    EXPECT_EQ(drawState, 1);
    EXPECT_EQ(fill, kTitlePageColor);
    EXPECT_EQ(host.view->m_nDrawState, 1);
    EXPECT_TRUE(host.view->GetDlgItem(IDC_AUTO)->IsWindowEnabled());
    EXPECT_EQ(host.view->m_strScale, "cscale");
}

TEST_F(GuideTest, EachHelpCommandOpensItsPage)
{
    const UINT commands[] = {ID_GUIDE_1, ID_GUIDE_2, ID_GUIDE_3, ID_GUIDE_4,
                             ID_GUIDE_5, ID_GUIDE_6, ID_GUIDE_7, ID_GUIDE_8};
    for (int page = 1; page <= 8; ++page) {
        int shown = -1;
        COLORREF fill = 0;
        // The array counts from 0 and the pages from 1: page 1 is opened by commands[0].
        Open(commands[page - 1], [&](CGuideDlg& dlg) {
            shown = dlg.m_nPage;
            fill = dlg.GetSurface()->Pixel(1, 1);
            ClickButton(&dlg, IDOK);
        });
        EXPECT_EQ(shown, page);
        EXPECT_EQ(fill, kHelpPageColor) << "page " << page;
    }
}

TEST_F(GuideTest, NextCyclesThroughTheHelpPagesAndLeavesTheTitlePage)
{
    std::vector<int> pages;
    Open(ID_GUIDE_8, [&](CGuideDlg& dlg) {
        // From page 8 the first step wraps to 1 and the other seven lead up to 8 again; page 0 is
        // not part of the cycle.
        for (int i = 0; i < 8; ++i) {
            Next(dlg);
            pages.push_back(dlg.m_nPage);
        }
        // The title page is set directly, as the help commands open pages 1 to 8 only.
        dlg.m_nPage = 0;
        Next(dlg);
        pages.push_back(dlg.m_nPage);
        ClickButton(&dlg, IDOK);
    });
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
}

// Each page's line count, and its last line's place and colour, checked on the screen.
TEST_F(GuideTest, PagesShowTheirLinesFifteenApartWithTheirColours)
{
    struct Case {
        int page;
        size_t lines;
        int lastY;
        COLORREF lastColor;
    };
    // The last y follows from the line count as 37 + 15 * (lines - 1): 187 for 11 lines, 172 for
    // 10 and 82 for 4. Page 3 is the exception, its last line standing two pixels lower at 189.
    const Case cases[] = {{1, 11, 187, kBlack}, {2, 11, 187, kBlack}, {3, 11, 189, kBlue}, {4, 11, 187, kBlack},
                          {5, 11, 187, kBlack}, {6, 10, 172, kBlack}, {7, 11, 187, kRed},  {8, 4, 82, kBlue}};
    for (const Case& c : cases) {
        const GuidePage& text = GuidePageText(c.page);
        // Stops here on a wrong count, since the line before the last is taken by index below.
        ASSERT_EQ(text.lines.size(), c.lines) << "page " << c.page;
        // Page 8 ends in the homepage's address, which is not part of the stored line and is
        // appended here.
        const CString last = CString(text.lines.back().text) + (c.page == 8 ? kUrl.c_str() : "");
        const CString beforeLast = text.lines[c.lines - 2].text;
        Open(ID_GUIDE_1, [&](CGuideDlg& dlg) {
            // Assigning the page paints nothing by itself, so a repaint is requested and carried
            // out before the surface is read.
            dlg.m_nPage = c.page;
            dlg.Invalidate(TRUE);
            host.services.ProcessEvents();
            const Surface& page = *dlg.GetSurface();
            EXPECT_TRUE(TextShownAt(page, 16, c.lastY, last, kBodyHeight, c.lastColor, kHelpPageColor)) << c.page;
            // On page 3 the last line is 17 below the one before, which puts that one at 172,
            // where the other pages of 11 lines have it.
            const int step = c.page == 3 ? 17 : 15;
            const COLORREF beforeColor = c.page == 7 ? kRed : kBlack;
            EXPECT_TRUE(TextShownAt(page, 16, c.lastY - step, beforeLast, kBodyHeight, beforeColor, kHelpPageColor))
                << c.page;
            ClickButton(&dlg, IDOK);
        });
    }
}

TEST_F(GuideTest, LinkIsUnderlinedAndTakesTheHandCursorOnPageEightOnly)
{
    const CursorHandle hand = *AfxGetApp()->LoadCursor(IDC_HAND_CURSOR);
    const CursorHandle arrow = *AfxGetApp()->LoadStandardCursor(IDC_ARROW);
    Open(ID_GUIDE_8, [&](CGuideDlg& dlg) {
        const Surface& page = *dlg.GetSurface();
        // The underline covers x from 28 to 207 in row 95, and the page's colour begins right
        // beside both ends.
        EXPECT_EQ(page.Pixel(28, 95), kBlue);
        EXPECT_EQ(page.Pixel(207, 95), kBlue);
        EXPECT_EQ(page.Pixel(27, 95), kHelpPageColor);
        EXPECT_EQ(page.Pixel(208, 95), kHelpPageColor);
        // The link reacts over the same columns as its underline, but only down to row 94: on the
        // underline itself the arrow stays.
        EXPECT_EQ(CursorAt(dlg, 28, 80), hand);
        EXPECT_EQ(CursorAt(dlg, 207, 94), hand);
        EXPECT_EQ(CursorAt(dlg, 27, 80), arrow);
        EXPECT_EQ(CursorAt(dlg, 208, 90), arrow);
        EXPECT_EQ(CursorAt(dlg, 100, 95), arrow);
        // Next leads from page 8 to page 1, where the same spot must neither change the cursor nor
        // open anything.
        Next(dlg);
        EXPECT_EQ(CursorAt(dlg, 100, 85), arrow);
        SendMouse(&dlg, WM_LBUTTONDOWN, 100, 85);
        SendMouse(&dlg, WM_LBUTTONUP, 100, 85);
        ClickButton(&dlg, IDOK);
    });
    EXPECT_TRUE(host.services.openedUrls.empty());
}

TEST_F(GuideTest, ClickOnTheLinkOpensTheHomepageOrSaysWhyNot)
{
    for (const bool opens : {true, false}) {
        // 42 plays a link that opened, 2 one that failed. The host serves both rounds, so its
        // records are emptied before each.
        host.services.openUrlResult = opens ? 42 : 2;
        host.services.openedUrls.clear();
        host.services.messageBoxes.clear();
        bool stayedOpen = false;
        Open(ID_GUIDE_8, [&](CGuideDlg& dlg) {
            SendMouse(&dlg, WM_LBUTTONDOWN, 100, 88);
            SendMouse(&dlg, WM_LBUTTONUP, 100, 88);
            // Taken before OK is clicked, to show that the click on the link itself neither closes
            // the dialog nor turns the page.
            stayedOpen = dlg.GetWidget() && dlg.GetWidget()->isVisible() && dlg.m_nPage == 8;
            ClickButton(&dlg, IDOK);
        });
        EXPECT_EQ(host.services.openedUrls, std::vector<std::string>{kUrl});
        EXPECT_TRUE(stayedOpen);
        if (opens)
            EXPECT_TRUE(host.services.messageBoxes.empty());
        else
            EXPECT_EQ(host.services.messageBoxes, std::vector<std::string>{kUrl + "ｳｪｯﾌﾞが起動できません"});
    }
}

}  // namespace
