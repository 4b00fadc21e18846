// Zooming by a square dragged on the picture: the button-down point becomes the new centre and
// the square's half-side the new half-width.
#include <algorithm>
#include <cstdlib>

#include "core/DrawState.h"
#include "core/TovarinView.h"
#include "res/ResourceIds.h"
#include "view/ZoomBand.h"

namespace {

// Half the side of the square between the drag's centre and its end.
int HalfSide(CPoint start, CPoint end) { return std::max(std::abs(start.x - end.x), std::abs(start.y - end.y)); }

bool HoldsCapture(const CTovarinView& view) { return CWnd::GetCapture() == &view; }

}  // namespace

void FollowZoomBand(CTovarinView& view, CPoint point)
{
    if (!view.m_rcImage.PtInRect(point) || !HoldsCapture(view))
        return;
    view.DrawZoomBand();
    view.m_ptDragEnd = point;
    view.DrawZoomBand();
}

void CTovarinView::OnLButtonDown(UINT, CPoint point)
{
    if (!m_rcImage.PtInRect(point))
        return;
    SetCapture();
    // Removes a band still on the screen; after a full repaint both points are (0, 0).
    DrawZoomBand();
    GetDlgItem(IDC_ENTER)->EnableWindow(TRUE);
    m_ptDragEnd = point;
    m_ptDragStart = point;
}

void CTovarinView::OnLButtonUp(UINT, CPoint point)
{
    if (!HoldsCapture(*this))
        return;
    m_ptDragEnd = point;
    ReleaseCapture();
    int halfSide = HalfSide(m_ptDragStart, m_ptDragEnd);
    // Unlike PtInRect, the right and bottom edges count as inside.
    if (m_ptDragEnd.x > m_rcZoomArea.right || m_ptDragEnd.y > m_rcZoomArea.bottom ||
        m_ptDragEnd.x < m_rcZoomArea.left || m_ptDragEnd.y < m_rcZoomArea.top) {
        m_ptDragEnd = CPoint(0, 0);
        m_ptDragStart = CPoint(0, 0);
        halfSide = 0;
    }
    GetDlgItem(IDC_ENTER)->EnableWindow(halfSide > 0);
    m_nDrawState = kDrawFull;
    InvalidateRect(nullptr, FALSE);
}

// Inverted, so drawing the same square again removes it.
void CTovarinView::DrawZoomBand()
{
    if (!HoldsCapture(*this))
        return;
    CClientDC dc(this);
    const CPoint start = m_ptDragStart;
    const int halfSide = HalfSide(start, m_ptDragEnd);
    if (!m_rcZoomArea.PtInRect(CPoint(start.x + halfSide, start.y + halfSide)))
        return;
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.SetROP2(R2_NOT);
    dc.Rectangle(start.x - halfSide, start.y + halfSide, start.x + halfSide, start.y - halfSide);
    dc.SelectObject(oldBrush);
}

void CTovarinView::ApplyZoom()
{
    if (m_ptDragStart == m_ptDragEnd)
        return;
    const int halfSide = HalfSide(m_ptDragStart, m_ptDragEnd);
    if (halfSide < 1)
        return;
    const double half = m_nHalf;
    const double span = m_dSpan;
    const int dx = m_ptDragStart.x - m_nImageLeft - m_nHalf;
    const int dy = m_ptDragStart.y - m_nImageTop - m_nHalf;
    const double centerX = (dx / half) * span + m_dCenterX;
    const double centerY = (dy / half) * span + m_dCenterY;
    const double newSpan = (halfSide / half) * span;
    // Past the largest doubles the picture, and the place, would not be defined.
    if (!IsDrawableRegion(centerX, centerY, newSpan))
        return;
    m_dCenterX = centerX;
    m_dCenterY = centerY;
    m_dSpan = newSpan;
}
