#pragma once
// A small window carrying the controls of a template, which records every notification its
// controls send, with the text the watched edit box shows at that moment.
#include <vector>

#include "platform/backend/WndWidget.h"
#include "platform/framework/DialogControls.h"
#include "platform/framework/SliderCtrl.h"

class ControlHost : public CWnd {
public:
    struct Notification {
        UINT message;  // WM_COMMAND, WM_NOTIFY, WM_HSCROLL or WM_VSCROLL
        UINT code;
        int pos;  // scroll position, or iPos of UDN_DELTAPOS
        int delta;
        CWnd* from;
        CString boxText;
        int sliderPos;  // what the sending slider's GetPos says at that moment, or -1
    };

    explicit ControlHost(const DialogTemplate& dialogTemplate, int watchedBox = 0) : m_watchedBox(watchedBox)
    {
        auto* widget = new WndWidget;
        widget->resize(400, 300);
        CreateWidget(widget, nullptr, 0);
        CreateDialogControls(this, dialogTemplate);
        widget->show();
    }

    std::vector<Notification> notifications;
    LRESULT deltaPosResult = 0;  // what the UDN_DELTAPOS handler answers

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) { Record(WM_HSCROLL, nSBCode, int(nPos), 0, pBar); }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) { Record(WM_VSCROLL, nSBCode, int(nPos), 0, pBar); }
    void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const auto* upDown = reinterpret_cast<NMUPDOWN*>(pNMHDR);
        Record(WM_NOTIFY, pNMHDR->code, upDown->iPos, upDown->iDelta, pNMHDR->hwndFrom);
        *pResult = deltaPosResult;
    }
    // Clicks: the id as pos, the sending control as from.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        Record(WM_COMMAND, HIWORD(wParam), LOWORD(wParam), 0, reinterpret_cast<CWnd*>(lParam));
        return TRUE;
    }
    // Statics and read-only edits get this background when set.
    COLORREF staticColor = CLR_INVALID;
    COLORREF OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()

private:
    void Record(UINT message, UINT code, int pos, int delta, CWnd* from);
    int m_watchedBox;
};
