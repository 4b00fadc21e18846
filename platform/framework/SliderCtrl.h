#pragma once
// Slider (trackbar). Sends WM_HSCROLL to its parent on every move, TB_THUMBTRACK while dragging.
#include "platform/framework/Resources.h"
#include "platform/framework/Wnd.h"

// Home and End move the thumb to the ends.
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;

class QSlider;

class CSliderCtrl : public CWnd {
public:
    BOOL Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd);

    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetTicFreq(int nFreq);
    int SetLineSize(int nSize);  // returns the previous size
    int GetLineSize() const;
    void SetPos(int nPos);  // sends nothing
    int GetPos() const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetTicFreq() const;

private:
    QSlider* Slider() const;
};
