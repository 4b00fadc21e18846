// A blocking wait of the Qt/X11 services in a real X server: while it lasts exposes are answered
// from the surface, and no timer, posted message or input reaches the program; afterwards they
// do, the mouse moves folded into one.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/Services.h"
#include "platform/Wnd.h"
#include "platform/WndWidget.h"
#include "tests/x11/PlacedWidget.h"

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr UINT_PTR kPosted = 2;
constexpr unsigned kTimerMs = 50;
constexpr unsigned kBlockMs = 800;
constexpr int kLoopMs = 300;

class RecordingWindow : public CWnd {
public:
    RecordingWindow()
    {
        CreateWidget(PlacedWidget(200, 150), nullptr, 0);
        ShowWindow(SW_SHOW);
    }
    void OnMouseMove(UINT, CPoint point) { moves.push_back({AfxServices().NowMs(), point}); }
    void OnTimer(UINT_PTR id) { timers.push_back({AfxServices().NowMs(), id}); }
    std::vector<std::pair<std::int64_t, CPoint>> moves;
    std::vector<std::pair<std::int64_t, UINT_PTR>> timers;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingWindow, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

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
    const std::int64_t blocked = AfxServices().NowMs();
    Sleep(kBlockMs);
    const std::int64_t released = AfxServices().NowMs();
    EXPECT_TRUE(window.moves.empty());
    EXPECT_TRUE(window.timers.empty());

    QTest::qWait(kLoopMs);
    window.KillTimer(kTimer);
    ASSERT_EQ(window.moves.size(), 1u);
    EXPECT_EQ(window.moves[0].second, CPoint(100, 40));
    EXPECT_GE(window.moves[0].first, released);
    // The posted message, then the timer once for all the periods that passed meanwhile.
    ASSERT_GE(window.timers.size(), 3u);
    EXPECT_EQ(window.timers[0].second, kPosted);
    EXPECT_EQ(window.timers[1].second, kTimer);
    EXPECT_GE(window.timers[0].first, released);
    EXPECT_LE(static_cast<int>(window.timers.size()), 2 + kLoopMs / static_cast<int>(kTimerMs) + 1);
    EXPECT_GE(released - blocked, static_cast<std::int64_t>(kBlockMs));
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
