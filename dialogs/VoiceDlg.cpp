/*
 * Shows the voices as a grid of cells and lets the user pick one by clicking or dragging. DrawGrid
 * paints the cells and also stores the grid's geometry, which HitTest uses to turn a mouse
 * position into a cell index. The mouse handlers change m_nVoice and repaint at once, and each
 * repaint refreshes m_strVoice, so index and text match when the caller reads them after OK.
 */
#include "dialogs/VoiceDlg.h"

#include "core/TextFont.h"
#include "dialogs/TitleStrip.h"
#include "dialogs/VoiceTable.h"
#include "platform/backend/Translation.h"
#include "platform/framework/DataExchange.h"
#include "res/ResourceIds.h"

namespace {

constexpr COLORREF kStripColor = RGB(92, 92, 120);
constexpr COLORREF kCellColor = RGB(50, 200, 200);
constexpr COLORREF kSelectedColor = RGB(224, 224, 0);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr const char* kTitle = QT_TRANSLATE_NOOP("Dialogs", "音色ダイアログ");

constexpr int kColumns = 4;
constexpr int kRows = 10;
constexpr int kRowHeight = 16;
constexpr int kGridTop = 32;
// Two rows of 16 pixels equal kGridTop, 32. The two must agree, or clicks would pick another row
// than the one drawn.
constexpr int kFirstRow = 2;  // rows of the grid's height above the first cell row
constexpr int kCellGap = 2;   // at each cell's left and top
constexpr int kTextInset = 4;
constexpr int kFontHeight = 12;

}  // namespace

CString CVoiceDlg::VoiceRow(int index)
{
    return index >= 0 && index < kVoiceCount ? Translated(kVoicesContext, kVoiceTable[index]) : CString();
}

BEGIN_MESSAGE_MAP(CVoiceDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CVoiceDlg::CVoiceDlg(CWnd* pParent) : CDialog(IDD_VOICE, pParent) {}

CVoiceDlg::~CVoiceDlg() = default;

void CVoiceDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// The grid's first paint names the selected voice; an OK pressed before that paint returns it too.
BOOL CVoiceDlg::OnInitDialog()
{
    m_strVoice = VoiceRow(m_nVoice);
    return CDialog::OnInitDialog();
}

void CVoiceDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DrawTitleStrip(dc, rc, kStripColor, Translated(kDialogsContext, kTitle));
    DrawGrid();
}

// Opens its own client context, so the mouse handlers can call it outside a paint message.
void CVoiceDlg::DrawGrid()
{
    CClientDC dc(this);
    m_crCell = kCellColor;
    m_crSelected = kSelectedColor;
    m_nRowHeight = kRowHeight;
    CRect client;
    GetClientRect(&client);
    m_rcGrid.top = kGridTop;
    m_rcGrid.bottom = kGridTop + kRows * m_nRowHeight;

    CFont font;
    CreateTextFont(font, kFontHeight);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < kVoiceCount; ++i)
        m_astrVoiceName[i] = VoiceRow(i);

    // The division drops the remainder: a client width of 330 gives columns of 82, and the last 2
    // pixels lie outside the grid.
    m_nColWidth = client.Width() / kColumns;
    m_nCellWidth = m_nColWidth - kCellGap;
    m_nCellHeight = kRowHeight - kCellGap;
    m_rcGrid.left = 0;
    m_rcGrid.right = kColumns * m_nColWidth;
    dc.SetTextColor(kTextColor);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            // Cells run down the columns. Column 1, row 3 is index 13, the violin, with its top at
            // (3 + 2) * 16 = 80.
            const int i = c * kRows + r;
            const int left = c * m_nColWidth;
            const int top = (r + kFirstRow) * kRowHeight;
            dc.FillSolidRect(left + kCellGap, top + kCellGap, m_nCellWidth, m_nCellHeight,
                             i == m_nVoice ? m_crSelected : m_crCell);
            dc.TextOut(left + kTextInset, top + kTextInset, m_astrVoiceName[i]);
        }
    }
    dc.SetBkMode(OPAQUE);
    m_strVoice = VoiceRow(m_nVoice);
    dc.SelectObject(oldFont);
    font.DeleteObject();
}

int CVoiceDlg::HitTest(CPoint point) const
{
    // Also protects the divisions below: until DrawGrid has run, the rectangle is empty and
    // contains no point.
    if (!PtInRect(&m_rcGrid, point))
        return -1;
    const int colWidth = (m_rcGrid.right - m_rcGrid.left) / kColumns;
    const int rowHeight = (m_rcGrid.bottom - m_rcGrid.top) / kRows;
    // The reverse of the drawing order. With columns of 82, the point (100, 85) gives 1 * 10 + 53
    // / 16 = 13.
    return point.x / colWidth * kRows + (point.y - m_rcGrid.top) / rowHeight;
}

void CVoiceDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int cell = HitTest(point);
    if (cell >= 0) {
        SetCapture();
        m_nVoice = cell;
        DrawGrid();
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// Follows the pointer only during a drag that began on a cell, since only that press takes the
// capture. Off the grid the last cell stays selected.
void CVoiceDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    const int cell = HitTest(point);
    if (cell >= 0 && GetCapture() == this) {
        m_nVoice = cell;
        DrawGrid();
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CVoiceDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (GetCapture() == this) {
        m_strVoice = VoiceRow(m_nVoice);
        ReleaseCapture();
    }
    CDialog::OnLButtonUp(nFlags, point);
}
