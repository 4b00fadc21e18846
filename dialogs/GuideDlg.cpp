/*
 * Paints the guide's title page or one of its help pages, chosen by m_nPage, and reacts to the
 * Next button and the homepage link. OnPaint picks colours and font sizes, selects the heading
 * font and hands over to one of two drawing helpers, which switch to the body font themselves.
 * Next changes the page number and invalidates the window, so the new page appears through
 * OnPaint. The mouse handlers share OnLink, which relies on the rectangle stored by OnPaint.
 */
#include "dialogs/GuideDlg.h"

#include "core/Homepage.h"
#include "core/TextFont.h"
#include "dialogs/GuidePages.h"
#include "platform/backend/Translation.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Services.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"

namespace {

constexpr COLORREF kTitlePageColor = RGB(0, 200, 200);
constexpr COLORREF kHelpPageColor = RGB(240, 255, 160);
// Fixed client coordinates that must fit the layout of page 8. Its fourth line starts at y = 12 +
// 25 - 15 + 4 * 15 = 82 and is 12 high, so it lies inside 80 to 95 with the underline just below
// it.
const CRect kLink(28, 80, 208, 95);
constexpr int kUnderlineY = 95;

constexpr int kHeadingWeight = 600;
constexpr int kTitleHeadingHeight = 32;
constexpr int kTitleBodyHeight = 16;
constexpr int kHelpHeadingHeight = 16;
constexpr int kHelpBodyHeight = 12;

constexpr int kTitleHeadingTop = 25;
constexpr int kTitleBodyTop = kTitleHeadingHeight + 40;
constexpr POINT kHeadingPos{12, 12};
constexpr int kBodyLeft = 16;
constexpr int kHeadingLead = 25;

constexpr const char* kBrowserFailed = QT_TRANSLATE_NOOP("Messages", "ｳｪｯﾌﾞが起動できません");
constexpr int kShellFailedFrom = 32;  // results up to this are failures

// Headings are heavier, and italic.
void CreateGuideFont(CFont& font, int height, bool heading)
{
    CreateTextFont(font, height, heading ? kHeadingWeight : FW_NORMAL, heading);
}

// Expects the heading font to be selected already and leaves the body font selected; the caller
// restores the old one. Moving only the block's top keeps both texts centred on the client width.
void DrawTitlePage(CDC& dc, const CRect& client, CFont& body)
{
    CRect block = client;
    block.top = kTitleHeadingTop;
    dc.DrawText(kTitleHeading, &block, DT_CENTER);
    dc.SelectObject(&body);
    block.top = kTitleBodyTop;
    dc.DrawText(Translated(kGuideContext, kTitleBody), &block, DT_CENTER);
}

void DrawHelpPage(CDC& dc, int page, CFont& body)
{
    const GuidePage& text = GuidePageText(page);
    int y = kHeadingPos.y;
    dc.TextOut(kHeadingPos.x, y, Translated(kGuideContext, text.heading));
    // Takes back the lead that the loop adds before the first line. With the default lead the
    // first line lands at 12 + 25 - 15 + 15 = 37, which is 25 below the heading.
    y += kHeadingLead - kGuideLineStep;
    dc.SelectObject(&body);
    for (const GuideLine& line : text.lines) {
        y += line.lead;
        dc.SetTextColor(line.color);
        if (!line.link) {
            dc.TextOut(kBodyLeft, y, Translated(kGuideContext, line.text));
            continue;
        }
        // The address is appended after the translation, so it does not depend on the catalogue.
        dc.TextOut(kBodyLeft, y, Translated(kGuideContext, line.text) + kHomepageUrl);
        for (int x = kLink.left; x < kLink.right; ++x)
            dc.SetPixel(x, kUnderlineY, line.color);
    }
    dc.SetTextColor(kGuideTextColor);
}

}  // namespace

BEGIN_MESSAGE_MAP(CGuideDlg, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_NEXT, OnNext)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CGuideDlg::CGuideDlg(CWnd* pParent) : CDialog(IDD_GUIDE, pParent) {}

CGuideDlg::~CGuideDlg() = default;

void CGuideDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// A page number outside 0 to 8 gets the help background and no text, which keeps the page lookup
// within its table.
void CGuideDlg::OnPaint()
{
    CPaintDC dc(this);
    m_rcLink = kLink;
    CRect client;
    GetClientRect(&client);
    const bool titlePage = m_nPage == kGuideTitlePage;
    dc.FillSolidRect(&client, titlePage ? kTitlePageColor : kHelpPageColor);

    CFont heading;
    CFont body;
    CreateGuideFont(heading, titlePage ? kTitleHeadingHeight : kHelpHeadingHeight, true);
    CreateGuideFont(body, titlePage ? kTitleBodyHeight : kHelpBodyHeight, false);
    CFont* oldFont = dc.SelectObject(&heading);
    if (titlePage)
        DrawTitlePage(dc, client, body);
    else if (m_nPage >= 1 && m_nPage <= kGuidePages)
        DrawHelpPage(dc, m_nPage, body);
    // The old font goes back first, because a GDI font must not be deleted while it is selected
    // into a device context.
    dc.SelectObject(oldFont);
    heading.DeleteObject();
    body.DeleteObject();
}

// Counts before testing: 0 becomes 1, and 8 becomes 9 and then 1. The title page is therefore not
// reached again with Next.
void CGuideDlg::OnNext()
{
    if (++m_nPage > kGuidePages)
        m_nPage = 1;
    Invalidate(TRUE);
}

// The page test is needed because OnPaint stores the link rectangle on every page. Before the
// first paint the rectangle is empty and nothing hits it.
bool CGuideDlg::OnLink(CPoint point) const { return m_nPage == kGuidePages && PtInRect(&m_rcLink, point); }

void CGuideDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (OnLink(point)) {
        const int result = ShellExecuteA(this, "open", kHomepageUrl, nullptr, nullptr, SW_SHOW);
        if (result <= kShellFailedFrom)
            AfxMessageBox(CString(kHomepageUrl) + Translated("Messages", kBrowserFailed));
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// Chooses the cursor anew at each move, so the hand turns back into the arrow once the pointer
// leaves the link.
void CGuideDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    CWinApp* app = AfxGetApp();
    SetCursor(OnLink(point) ? app->LoadCursor(IDC_HAND_CURSOR) : app->LoadStandardCursor(IDC_ARROW));
    CDialog::OnMouseMove(nFlags, point);
}
