#pragma once
// Slider (trackbar). Sends WM_HSCROLL to its parent on every move, TB_THUMBTRACK while dragging.
#include "platform/Wnd.h"

class CSliderCtrl : public CWnd {
public:
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void SetTicFreq(int nFreq);
    int SetLineSize(int nSize);  // returns the previous size
    int GetLineSize() const;
    void SetPos(int nPos);
    int GetPos() const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetTicFreq() const;
};
