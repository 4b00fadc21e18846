#pragma once
// Up-down control with a buddy edit box. A step first sends UDN_DELTAPOS to the parent (the
// buddy still shows the old number; a non-zero result cancels the step), then sets the new
// position, writes it into the buddy as a decimal number and, in the horizontal form, sends
// WM_HSCROLL (SB_THUMBPOSITION) to the parent; the vertical form sends WM_VSCROLL.
#include "platform/framework/Resources.h"
#include "platform/framework/Wnd.h"

struct UDACCEL {
    UINT nSec;
    UINT nInc;
};

class UpDownWidget;

class CSpinButtonCtrl : public CWnd {
public:
    // With CS_AUTOBUDDY the control created just before this one becomes the buddy.
    BOOL Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd);

    void SetRange(short nLower, short nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);  // returns the previous position; writes the buddy
    int GetPos() const;
    // Each entry: from nSec seconds of holding an arrow on, a step is nInc.
    BOOL SetAccel(int nAccel, const UDACCEL* pAccel);
    CWnd* GetBuddy() const;
    // One step as the arrows make it: +1 (right/up arrow) or -1 (left/down arrow) times the increment.
    void Step(int direction);

private:
    UpDownWidget* UpDown() const;
};
