/*
 * Button messages are noted in WindowProc before the normal dispatch, which then reaches the move
 * and timer handlers through the message map.
 */
#include "tests/x11/RecordingWindow.h"

#include "platform/backend/WndWidget.h"
#include "tests/x11/PlacedWidget.h"

RecordingWindow::RecordingWindow()
{
    CreateWidget(PlacedWidget(200, 150), nullptr, 0);
    ShowWindow(SW_SHOW);
}

LRESULT RecordingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range spans the left and right buttons' down, up and double-click messages; WM_MOUSEMOVE
    // lies just below it.
    if (message >= WM_LBUTTONDOWN && message <= WM_RBUTTONDBLCLK)
        buttons.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
}

void RecordingWindow::OnMouseMove(UINT, CPoint point)
{
    moves.push_back(point);
    if (timerKilledByMove != 0)
        KillTimer(timerKilledByMove);
}

void RecordingWindow::OnTimer(UINT_PTR id) { timers.push_back(id); }

BEGIN_MESSAGE_MAP(RecordingWindow, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()
