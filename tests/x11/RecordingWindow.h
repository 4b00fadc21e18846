#pragma once
// A test's top-level window at the tests' place that records what reaches it, in order.
#include <vector>

#include "platform/framework/Wnd.h"

class RecordingWindow : public CWnd {
public:
    RecordingWindow();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT, CPoint point);
    void OnTimer(UINT_PTR id);

    std::vector<CPoint> moves;
    std::vector<UINT_PTR> timers;
    std::vector<UINT> buttons;  // the button messages
    // A move kills this timer, as a move in the strip kills the hold timer; 0 for none.
    UINT_PTR timerKilledByMove = 0;
    DECLARE_MESSAGE_MAP()
};
