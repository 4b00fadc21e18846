// The view's paint: the first-paint set-up and the full repaint, the status-text helper and
// the scale graph.
#include "core/DrawState.h"
#include "core/Homepage.h"
#include "core/TextFont.h"
#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "dialogs/GuidePages.h"
#include "dialogs/ZoomLimitDlg.h"
#include "platform/backend/Translation.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kStopColor = RGB(200, 100, 0);
constexpr COLORREF kGraphFill = RGB(176, 208, 200);
constexpr COLORREF kGraphMiddleLevel = RGB(100, 100, 255);

// Below this half-width the picture can no longer be resolved.
constexpr double kZoomLimit = 1e-15;

constexpr const char* kKeyHelp =
    QT_TRANSLATE_NOOP("View", "key : Pedal 'P'  Moduration 'M' & 'B'  Tranceposition 'U' & 'D'");
constexpr const char* kGraphLabel = "Scale";

// The graph's dotted levels sit at these notes of a 0..127 range scaled to the box.
constexpr int kGraphRange = 127;
constexpr int kGraphLevelHigh = 72;
constexpr int kGraphLevelMiddle = 60;
constexpr int kGraphLevelLow = 48;
constexpr int kGraphStep = 2;
constexpr int kGraphNoteDivisor = 3;
constexpr int kGraphLift = 2;

void DrawCellsAndKeys(CTovarinView& view, CDC* pDC)
{
    const int top = 2 * (view.m_nImageTop + view.m_nHalf);
    for (int i = 0; i < 2 * view.m_nHalf; ++i) {
        const int left = kStripLeft + kCellWidth * i;
        view.m_arcCell[i] = CRect(left, top, left + kCellWidth, top + kRowHeight);
        pDC->Rectangle(&view.m_arcCell[i]);
    }
    for (int j = 0; j < kKeyCount; ++j) {
        CRect& key = view.m_arcKey[j];
        key =
            CRect(kStripLeft + kKeyWidth * j, top + kRowHeight, kStripLeft + kKeyWidth * (j + 1), top + 2 * kRowHeight);
        pDC->Rectangle(&key);
        view.DrawStatusText(kKeyLabelSize, key.left + kKeyLabelOffset.x, key.top + kKeyLabelOffset.y,
                            view.m_astrKeyLabel[j]);
    }
    view.m_rcPlay = CRect(kStripLeft, top, kStripLeft + kCellWidth * 2 * view.m_nHalf, top + 2 * kRowHeight);
}

// Inverted, so a later step of the data column restores the picture by inverting it again.
void DrawDataLine(CTovarinView& view, CDC* pDC)
{
    const int x = view.m_nImageLeft + view.m_nDataCol;
    const int top = view.m_nImageTop;
    pDC->SetROP2(R2_NOT);
    pDC->MoveTo(x, top);
    pDC->LineTo(x, top + 2 * view.m_nHalf);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(view.m_crMarker);
    pDC->TextOut(x + kMarkerDx, top + kMarkerDy, kMarker);
}

void FullRepaint(CTovarinView& view, CDC* pDC)
{
    CWinApp* app = AfxGetApp();
    app->DoWaitCursor(1);
    view.GetDlgItem(IDC_ENTER)->EnableWindow(FALSE);

    view.ApplyZoom();
    view.m_regionHistory.Shown(view.CurrentRegion());
    view.ComputeMandelbrot();
    view.FillImageFrame(pDC);
    view.RenderImage(pDC);
    view.m_ptDragEnd = CPoint(0, 0);
    view.m_ptDragStart = CPoint(0, 0);

    view.m_strStatus.Format("%18.15f ", view.m_dSpan);
    view.DrawStatusText(kStatusTextSize, kSpanTextX, view.m_nImageTop + 2 * view.m_nHalf + kSpanTextGap,
                        view.m_strStatus);

    DrawCellsAndKeys(view, pDC);
    view.DrawScaleGraph();
    if (view.m_nDataCol >= 0)
        DrawDataLine(view, pDC);

    // Up and down leave the fresh notes as they are and redraw the pedal and modulation lines,
    // the key labels and the graph.
    view.m_nTranspose = -1;
    view.OnKeyCommand('U');
    view.OnKeyCommand('D');

    view.DrawStatusText(kStatusTextSize, kKeyHelpPos.x, kKeyHelpPos.y, Translated("View", kKeyHelp));
    view.DrawStatusText(kStatusTextSize, kHomepagePos.x, kHomepagePos.y, kHomepageUrl, CTovarinView::TextRole::Link);
    app->DoWaitCursor(-1);
    if (!view.m_bPlaceSettling)
        view.TellTakeThePlace();

    if (view.m_dSpan < kZoomLimit) {
        CZoomLimitDlg notice;
        if (notice.DoModal() == IDOK)
            view.OnResetView();
    }
}

}  // namespace

void CTovarinView::OnDraw(CDC* pDC)
{
    const bool firstPaint = m_nDrawState == kDrawFirstPaint;
    if (firstPaint) {
        // The title page's modal loop paints too, before the bounds of the cells are known.
        m_bPlaceSettling = true;
        // The form's background as it is on the screen, whatever colour dialogs have here.
        m_crBack = pDC->GetPixel(2, 2);
        OpenMidiOut();
        // Ends by asking for a full repaint, so the state is 1 below.
        InitPaletteAndNames();
        // The view may be repainted while the title page is open.
        ShowGuide(kGuideTitlePage);
    }
    if (m_nDrawState == kDrawFull)
        FullRepaint(*this, pDC);
    // A place opened before the window was shown comes over the first picture.
    if (firstPaint && m_pendingPlace) {
        const Place place = *m_pendingPlace;
        m_pendingPlace.reset();
        ShowPlace(place);
    }
    if (firstPaint) {
        m_bPlaceSettling = false;
        TellTakeThePlace();
    }
}

void CTovarinView::DrawStatusText(int nSize, int x, int y, CString text, TextRole role)
{
    CClientDC dc(this);
    int height = nSize;
    if (nSize >= kLabelSizeFrom) {
        dc.SetBkColor(kWhite);
        dc.SetBkMode(OPAQUE);
        height = nSize / 10;
    } else if (role == TextRole::GraphLabel) {
        // The graph's label lets the graph's fill show through.
        dc.SetBkMode(TRANSPARENT);
    } else {
        dc.SetBkColor(m_crBack);
        dc.SetBkMode(OPAQUE);
    }
    if (role == TextRole::Link)
        dc.SetTextColor(kWhite);
    else if (role == TextRole::StopHint)
        dc.SetTextColor(kStopColor);
    else
        dc.SetTextColor(kBlack);

    CFont font;
    CreateTextFont(font, height);
    CFont* oldFont = dc.SelectObject(&font);
    dc.TextOut(x, y, text);
    dc.SelectObject(oldFont);
    font.DeleteObject();
}

CString CTovarinView::PaddedToCover(CString text, const CString& covered)
{
    CClientDC dc(this);
    CFont font;
    CreateTextFont(font, kStatusTextSize);
    CFont* oldFont = dc.SelectObject(&font);
    const int width = dc.GetTextExtent(covered).cx;
    while (dc.GetTextExtent(text).cx < width)
        text += " ";
    dc.SelectObject(oldFont);
    return text;
}

void CTovarinView::DrawScaleGraph()
{
    CDC* pDC = GetDC();
    const int bottom = m_rcGraph.bottom;
    const int height = m_rcGraph.bottom - m_rcGraph.top;
    const int depthHigh = height * kGraphLevelHigh / kGraphRange;
    const int depthMiddle = height * kGraphLevelMiddle / kGraphRange;
    const int depthLow = height * kGraphLevelLow / kGraphRange;

    pDC->FillSolidRect(&m_rcGraph, kGraphFill);
    DrawStatusText(kStatusTextSize, m_rcGraph.left + kGraphLabelIndent, m_rcGraph.top, kGraphLabel,
                   TextRole::GraphLabel);
    for (int i = 0; i < kCellCount; ++i) {
        const int x = m_rcGraph.left + kGraphStep * i;
        pDC->SetPixel(x, bottom - depthHigh, kWhite);
        pDC->SetPixel(x, bottom - depthMiddle, kGraphMiddleLevel);
        pDC->SetPixel(x, bottom - depthLow, kWhite);
        const int y = bottom - m_anCellNote[i] / kGraphNoteDivisor - kGraphLift;
        // The first point sits at the box's edge, one step before the second.
        if (i == 0)
            pDC->MoveTo(m_rcGraph.left, y);
        else
            pDC->LineTo(x + kGraphStep, y);
    }
    ReleaseDC(pDC);
}
