// A blocking wait of the Qt/X11 services in a real X server: while it lasts exposes are answered
// from the surface, and no timer, posted message or input reaches the program; afterwards they
// do, the mouse moves folded into one, each click to the window as it was when it was made.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <map>

#include "platform/backend/WndWidget.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Services.h"
#include "platform/framework/Wnd.h"
#include "tests/x11/PlacedWidget.h"
#include "tests/x11/RecordingWindow.h"

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr UINT_PTR kPosted = 2;
constexpr unsigned kTimerMs = 50;
constexpr unsigned kBlockMs = 800;
constexpr int kLoopMs = 300;

TEST(X11BlockingWaitTest, TimersMessagesAndMovesWaitForTheLoopAndTheMovesComeAsOne)
{
    RecordingWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    QTest::qWait(50);
    window.moves.clear();

    // The pointer crosses the window three times while the thread is blocked.
    QStringList moves;
    for (int x : {20, 60, 100})
        moves << "mousemove" << QString::number(kLeft + x) << QString::number(kTop + 40) << "sleep"
              << "0.1";
    ASSERT_TRUE(QProcess::startDetached("xdotool", moves));
    window.SetTimer(kTimer, kTimerMs);
    window.PostMessage(WM_TIMER, kPosted);
    Sleep(kBlockMs);
    // Nothing reaches the program while its thread is blocked.
    EXPECT_TRUE(window.moves.empty());
    EXPECT_TRUE(window.timers.empty());

    QTest::qWait(kLoopMs);
    window.KillTimer(kTimer);
    // The held moves are not lost in Qt's queue, and arrive folded into the last one.
    ASSERT_EQ(window.moves.size(), 1u);
    EXPECT_EQ(window.moves[0], CPoint(100, 40));
    // The posted message comes first, and the timer keeps running after the wait.
    ASSERT_GE(window.timers.size(), 3u);
    EXPECT_EQ(window.timers[0], kPosted);
    EXPECT_EQ(window.timers[1], kTimer);
    // The periods missed while blocked give one tick, not a burst of them.
    EXPECT_LE(static_cast<int>(window.timers.size()), 2 + kLoopMs / static_cast<int>(kTimerMs) + 1);
}

// Three buttons in a row: the first enables the third when clicked; the second and the third
// start disabled.
enum ButtonId { kEnabler = 1, kEnabledAfterTheWait, kEnabledByTheEnabler };
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 30;
constexpr int kButtonTop = 20;
// Long enough for every click to come while the thread is blocked, on a loaded machine too.
constexpr unsigned kClicksBlockMs = 2000;

int ButtonLeft(int id) { return (id - 1) * kButtonWidth + kButtonWidth / 4; }

// The user clicks the buttons in turn, a moment apart.
void ClickButtons(std::initializer_list<int> ids)
{
    QStringList clicks;
    for (int id : ids)
        clicks << "mousemove" << QString::number(kLeft + ButtonLeft(id) + kButtonWidth / 2)
               << QString::number(kTop + kButtonTop + kButtonHeight / 2) << "click"
               << "1"
               << "sleep"
               << "0.1";
    ASSERT_TRUE(QProcess::startDetached("xdotool", clicks));
}

class ButtonRow : public CWnd {
public:
    ButtonRow()
    {
        CreateWidget(PlacedWidget(kButtonWidth * 4, kButtonHeight * 3), nullptr, 0);
        for (int id : {kEnabler, kEnabledAfterTheWait, kEnabledByTheEnabler}) {
            const RECT place{ButtonLeft(id), kButtonTop, ButtonLeft(id) + kButtonWidth, kButtonTop + kButtonHeight};
            buttons[id].Create({id, ControlKind::PushButton, "", 0, 0, 0, 0}, place, this);
            buttons[id].EnableWindow(id == kEnabler);
        }
        ShowWindow(SW_SHOW);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        const int id = LOWORD(wParam);
        ++clicks[id];
        if (id == kEnabler) {
            buttons[kEnabledByTheEnabler].EnableWindow(TRUE);
            if (enablerBlocks) {
                ClickButtons({kEnabledByTheEnabler});
                Sleep(kClicksBlockMs);
            }
        }
        return TRUE;
    }
    std::map<int, CButton> buttons;
    std::map<int, int> clicks;
    // The enabler's handler then blocks in turn, and the user clicks the third button meanwhile.
    bool enablerBlocks = false;
};

// A handler blocks; meanwhile the user clicks the three buttons in turn. The handler enables the
// second button after its wait, the first button's click the third: neither takes the click it
// got while disabled, and both are enabled in the end.
TEST(X11BlockingWaitTest, AClickOnADisabledButtonIsRefusedAfterTheWaitWhoeverEnablesItMeanwhile)
{
    ButtonRow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    ClickButtons({kEnabler, kEnabledAfterTheWait, kEnabledByTheEnabler});
    Sleep(kClicksBlockMs);
    window.buttons[kEnabledAfterTheWait].EnableWindow(TRUE);
    EXPECT_TRUE(window.clicks.empty());

    QTest::qWait(kLoopMs);
    EXPECT_EQ(window.clicks, (std::map<int, int>{{kEnabler, 1}}));
    for (int id : {kEnabledAfterTheWait, kEnabledByTheEnabler})
        EXPECT_TRUE(window.buttons[id].IsWindowEnabled()) << "button " << id;
}

// The click on the enabler waited; delivered after the wait, its handler enables the third
// button and blocks again, and the user clicks the third button meanwhile: that click met the
// button still disabled.
TEST(X11BlockingWaitTest, AClickWhileAHandlerOfTheInputThatWaitedBlocksAgainIsRefused)
{
    ButtonRow window;
    window.enablerBlocks = true;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    ClickButtons({kEnabler});
    Sleep(kClicksBlockMs);

    // The enabler's handler blocks within this loop; what waited behind it comes after.
    QTest::qWait(kClicksBlockMs + kLoopMs);
    EXPECT_EQ(window.clicks, (std::map<int, int>{{kEnabler, 1}}));
    EXPECT_TRUE(window.buttons[kEnabledByTheEnabler].IsWindowEnabled());
}

TEST(X11BlockingWaitTest, AWindowUnmappedAndMappedAgainShowsItsSurfaceWhileTheThreadIsBlocked)
{
    RecordingWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()));
    CClientDC(&window).FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
    QTest::qWait(50);

    QTemporaryDir dir;
    const QString shot = dir.filePath("pixel.txt");
    const QString id = QString::number(window.GetWidget()->winId());
    const QString script = QString(
                               "xdotool windowunmap --sync %1 && xdotool windowmap --sync %1 && sleep 0.3 && "
                               "import -window root -depth 8 -crop 1x1+%2+%3 txt:- > %4")
                               .arg(id)
                               .arg(kLeft + 15)
                               .arg(kTop + 15)
                               .arg(shot);
    ASSERT_TRUE(QProcess::startDetached("sh", {"-c", script}));
    Sleep(kBlockMs + 700);
    QFile pixel(shot);
    ASSERT_TRUE(pixel.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pixel.readAll().contains("#FF0000"));
}

}  // namespace
