#pragma once
// A strip of command buttons fixed at the top of its frame. A click sends the button's command
// into the frame's routing, like a menu item.
#include "platform/framework/Wnd.h"

class CToolBar : public CWnd {
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // Buttons and glyphs from the toolbar resource; tooltips from the second field of each
    // command's string.
    BOOL LoadToolBar(UINT nIDResource);
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    // Tooltips show only with CBRS_TOOLTIPS.
    void SetBarStyle(DWORD dwStyle);

private:
    void ApplyToolTips();
    DWORD m_dwBarStyle = 0;
};
