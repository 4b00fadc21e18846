// The form's controls: the spin control that moves the data line, the tempo slider, and the
// right button, which the view leaves to the framework.
#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "res/ResourceIds.h"

namespace {

// Inverts the picture column at x; the same call again restores it.
void InvertColumn(CDC& dc, const CTovarinView& view, int x)
{
    dc.MoveTo(x, view.m_nImageTop);
    dc.LineTo(x, view.m_nImageTop + 2 * view.m_nHalf);
}

}  // namespace

// Comes before the control applies the step, so the box still shows the number before it.
void CTovarinView::OnDeltaposSpin(NMHDR*, LRESULT* pResult)
{
    UpdateData(TRUE);
    const int oldX = m_nImageLeft + m_nDataCol;
    const int newX = m_nImageLeft + m_nSpinPos - 1;
    const int markerY = m_nImageTop + kMarkerDy;

    CClientDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crBack);
    dc.TextOut(oldX + kMarkerDx, markerY, kMarker);
    dc.SetTextColor(m_crMarker);
    dc.TextOut(newX + kMarkerDx, markerY, kMarker);
    dc.SetROP2(R2_NOT);
    InvertColumn(dc, *this, oldX);
    InvertColumn(dc, *this, newX);

    m_nDataCol = m_nSpinPos - 1;
    // The line has moved but the notes have not: sample first, then play by itself.
    GetDlgItem(IDC_ENTER)->EnableWindow(TRUE);
    GetDlgItem(IDC_AUTO)->EnableWindow(FALSE);
    *pResult = 0;
}

void CTovarinView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The spin control scrolls too; only the slider sets the tempo, from its position.
    if (pScrollBar == &m_sliderTempo) {
        m_nTempoMs = m_sliderTempo.GetPos();
        m_strStatus.Format("Sleep %3d msec ", m_nTempoMs);
        SetDlgItemText(IDC_TEMPO_TEXT, m_strStatus);
    }
    CFormView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTovarinView::OnRButtonDown(UINT nFlags, CPoint point) { CFormView::OnRButtonDown(nFlags, point); }
