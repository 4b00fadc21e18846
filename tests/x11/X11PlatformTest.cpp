// The Qt/X11 services in a real X server, driven by xdotool as a person would.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <vector>

#include "platform/backend/WndWidget.h"
#include "platform/framework/Services.h"
#include "platform/framework/Wnd.h"
#include "tests/x11/PlacedWidget.h"
#include "tests/x11/RecordingWindow.h"
#include "tests/x11/ScreenTools.h"

namespace {

constexpr int kWaitForServerMs = 3000;

// The colour of one pixel of the screen as the X server has it.
QString ScreenPixel(int x, int y) { return QString::fromLatin1(ScreenPixels(QRect(x, y, 1, 1), "txt")); }

TEST(X11PlatformTest, SetCursorPosMovesTheRealPointerAndTheWindowGetsTheMove)
{
    RecordingWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    POINT target{40, 30};
    window.ClientToScreen(&target);
    ASSERT_EQ(target.x, kLeft + 40);
    SetCursorPos(target.x, target.y);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.moves.empty() && window.moves.back() == CPoint(40, 30); },
                                kWaitForServerMs));
}

TEST(X11PlatformTest, DrawingReachesTheScreenWhileTheThreadIsBlocked)
{
    RecordingWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    QTest::qWait(50);
    CClientDC(&window).FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
    Sleep(20);
    EXPECT_TRUE(ScreenPixel(kLeft + 15, kTop + 15).contains("#FF0000"))
        << ScreenPixel(kLeft + 15, kTop + 15).toStdString();
}

struct Key {
    const char* name;
    int vk;
};

TEST(X11PlatformTest, KeysHeldDownAreSeenWhileTheThreadIsBlocked)
{
    for (const Key key : {Key{"ctrl", VK_CONTROL}, Key{"Escape", VK_ESCAPE}}) {
        SCOPED_TRACE(key.name);
        Xdotool({"keydown", key.name});
        Sleep(50);
        EXPECT_NE(GetAsyncKeyState(key.vk) & 0x8000, 0);
        Xdotool({"keyup", key.name});
        Sleep(50);
        EXPECT_EQ(GetAsyncKeyState(key.vk), 0);
    }
}

TEST(X11PlatformTest, AKeyTappedWhileTheThreadSleepsIsReportedOnce)
{
    Sleep(10);
    ASSERT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    ASSERT_TRUE(
        QProcess::startDetached("xdotool", {"sleep", "0.1", "keydown", "ctrl", "sleep", "0.05", "keyup", "ctrl"}));
    Sleep(600);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
}

// The move is made just before the timer is due and both wait while the thread is blocked: the
// move comes first and kills the timer, whose message then never arrives.
TEST(X11PlatformTest, ATimerWaitsForTheInputQueuedBeforeIt)
{
    RecordingWindow window;
    window.timerKilledByMove = 1;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    POINT at{120, 90};
    window.ClientToScreen(&at);
    window.SetTimer(1, 200);
    ASSERT_TRUE(QProcess::startDetached("xdotool",
                                        {"sleep", "0.1", "mousemove", QString::number(at.x), QString::number(at.y)}));
    Sleep(500);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.moves.empty(); }, kWaitForServerMs));
    QTest::qWait(300);
    EXPECT_TRUE(window.timers.empty());
}

TEST(X11PlatformTest, TheSecondPressOfADoubleClickIsADoubleClickMessage)
{
    RecordingWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    POINT at{40, 30};
    window.ClientToScreen(&at);
    Xdotool(
        {"mousemove", QString::number(at.x), QString::number(at.y), "click", "--repeat", "2", "--delay", "50", "1"});
    const std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.buttons.size() >= expected.size(); }, kWaitForServerMs));
    EXPECT_EQ(window.buttons, expected);
}

// The program polls Esc once per picture column while it computes, without sleeping or
// processing events: a tap between two polls still counts, and polling asks the X server nothing.
TEST(X11PlatformTest, AShortTapWhileTheThreadIsBusyIsReportedOnce)
{
    for (const Key key : {Key{"ctrl", VK_CONTROL}, Key{"Escape", VK_ESCAPE}}) {
        SCOPED_TRACE(key.name);
        GetAsyncKeyState(key.vk);
        ASSERT_TRUE(QProcess::startDetached("xdotool",
                                            {"sleep", "0.1", "keydown", key.name, "sleep", "0.01", "keyup", key.name}));
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 600) {
        }
        EXPECT_EQ(GetAsyncKeyState(key.vk), 1);
        EXPECT_EQ(GetAsyncKeyState(key.vk), 0);
    }
}

}  // namespace
