/*
 * Routes scroll, spin and colour messages to the host's handlers and keeps each notification as a
 * list entry for the tests to read. Box text and slider position are read during the notification,
 * so later changes don't alter an entry.
 */
#include "ControlHost.h"

#include "platform/framework/Controls.h"

constexpr UINT kSpinId = 1003;

BEGIN_MESSAGE_MAP(ControlHost, CWnd)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_NOTIFY(UDN_DELTAPOS, kSpinId, OnDeltaPos)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

COLORREF ControlHost::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const COLORREF standard = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    // Controls that ask as anything but a static keep the standard answer.
    if (nCtlColor != CTLCOLOR_STATIC || staticColor == CLR_INVALID)
        return standard;
    pDC->SetBkMode(TRANSPARENT);
    return staticColor;
}

void ControlHost::Record(UINT message, UINT code, int pos, int delta, CWnd* from)
{
    // Null when the sender is no slider or is itself null; the entry then gets -1.
    const auto* slider = dynamic_cast<CSliderCtrl*>(from);
    notifications.push_back({message, code, pos, delta, from, m_watchedBox ? GetDlgItemText(m_watchedBox) : CString(),
                             slider ? slider->GetPos() : -1});
}
