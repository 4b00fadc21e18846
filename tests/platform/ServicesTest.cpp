// The test services: virtual time with timers and waits, scripted keys, the pointer.
#include <QTest>
#include <map>

#include "WindowingFixture.h"

namespace {

// Checks the services behind timers, sleeping, key state and the pointer, with a view that records
// each timer with its time and each mouse move. Most tests use the fixture's virtual clock, which
// moves only when a test sleeps or runs it, so exact times can be compared. Two tests remove those
// services with AfxSetServices(nullptr), so that the Qt ones answer in real time. The last test
// removes both and expects the program to stop.
class ServiceView : public RecordingView {
public:
    void OnTimer(UINT_PTR id) { fired.emplace_back(id, AfxServices().NowMs()); }
    void OnMouseMove(UINT, CPoint point) { moves.push_back(point); }
    std::vector<std::pair<UINT_PTR, std::int64_t>> fired;
    std::vector<CPoint> moves;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ServiceView, RecordingView)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

class ServicesTest : public WindowingTest {
protected:
    void SetUp() override
    {
        WindowingTest::SetUp();
        Show(view);
    }
    ServiceView view;
};

TEST_F(ServicesTest, TimersFireInTimeOrderWhenTheClockRunsNeverDuringASleep)
{
    view.SetTimer(1, 1000);
    view.SetTimer(2, 400);
    // Timer 2 falls due at 400 during this sleep but has to wait until the clock is run.
    Sleep(700);
    EXPECT_TRUE(view.fired.empty());
    EXPECT_EQ(services.NowMs(), 700);
    EXPECT_EQ(services.sleeps, std::vector<unsigned>{700});

    services.RunFor(1300);
    using Fired = std::vector<std::pair<UINT_PTR, std::int64_t>>;
    // The overdue timer 2 fires once at 700, and its period of 400 counts on from there: 1100,
    // 1500, 1900. The run ends at 700 + 1300 = 2000, which still includes timer 1.
    EXPECT_EQ(view.fired, (Fired{{2, 700}, {1, 1000}, {2, 1100}, {2, 1500}, {2, 1900}, {1, 2000}}));

    view.KillTimer(2);
    view.fired.clear();
    services.RunFor(1000);
    EXPECT_EQ(view.fired, (Fired{{1, 3000}}));
    EXPECT_FALSE(services.TimerRunning(&view, 2));
}

TEST_F(WindowingTest, ADestroyedWindowLeavesNoTimer)
{
    CWnd* gone = nullptr;
    {
        RecordingView view;
        ASSERT_TRUE(view.Create(nullptr, AFX_IDW_PANE_FIRST));
        view.SetTimer(1, 1000);
        // Serves only as a key for TimerRunning once the view is gone.
        gone = &view;
        EXPECT_TRUE(services.TimerRunning(gone, 1));
    }
    EXPECT_FALSE(services.TimerRunning(gone, 1));
}

TEST_F(WindowingTest, AKeyIsReportedWhileDownAndOncePressedSinceTheLastQuery)
{
    constexpr short kDown = static_cast<short>(0x8000);
    constexpr short kPressed = 1;
    services.HoldKey(VK_CONTROL, 100, 200);
    services.HoldKey(VK_CONTROL, 300, 350);
    struct Query {
        std::int64_t at;
        short state;
    };
    // The times must ascend, as each sleep is the difference to the current time. At 400 the
    // second hold, 300 to 350, is already over, so only the pressed bit is left, and that query
    // clears it for 450.
    const Query queries[] = {{50, 0}, {100, kDown | kPressed}, {150, kDown}, {250, 0}, {400, kPressed}, {450, 0}};
    for (const Query& q : queries) {
        services.Sleep(static_cast<unsigned>(q.at - services.NowMs()));
        EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), q.state) << "at " << q.at;
    }
    services.TapKey(VK_ESCAPE);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), kPressed);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
}

TEST_F(ServicesTest, TheQtServicesReportAKeyPressedSinceTheLastQueryOnce)
{
    AfxSetServices(nullptr);
    QTest::keyClick(view.GetWidget(), Qt::Key_Escape);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
}

// Timers started at moments spread over a second, as coarse timers round their times to parts
// of a second: none may come before its time, or a held note would be cut short.
TEST_F(ServicesTest, TheQtServicesTimersNeverComeEarly)
{
    AfxSetServices(nullptr);
    constexpr UINT_PTR kTimers = 8;
    constexpr unsigned kPeriodMs = 1000;
    constexpr int kSpreadMs = 125;
    std::map<UINT_PTR, std::int64_t> started;
    for (UINT_PTR id = 1; id <= kTimers; ++id) {
        started[id] = AfxServices().NowMs();
        view.SetTimer(id, kPeriodMs);
        // Eight starts 125 ms apart cover a full second.
        QTest::qWait(kSpreadMs);
    }
    std::map<UINT_PTR, std::int64_t> first;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // emplace keeps an existing entry, so later firings of the same timer do not replace
            // its first.
            for (const auto& [id, at] : view.fired)
                first.emplace(id, at);
            view.fired.clear();
            return first.size() == kTimers;
        },
        3 * kPeriodMs));
    for (const auto& [id, at] : first)
        EXPECT_GE(at - started[id], kPeriodMs) << "timer " << id;
}

TEST_F(ServicesTest, PointerMovesReachTheWindowUnderThePointAsOneMoveToTheLatest)
{
    POINT first{5, 5};
    POINT latest{150, 70};
    view.ClientToScreen(&first);
    view.ClientToScreen(&latest);
    SetCursorPos(first.x, first.y);
    SetCursorPos(latest.x, latest.y);
    EXPECT_TRUE(view.moves.empty());
    services.ProcessEvents();
    // Both positions were set before the loop ran, so the window hears only the last, in its own
    // coordinates, while the services keep both.
    EXPECT_EQ(view.moves, std::vector<CPoint>{CPoint(150, 70)});
    ASSERT_EQ(services.pointerMoves.size(), 2u);
    EXPECT_EQ(services.pointerMoves[1].x, latest.x);
    EXPECT_EQ(services.pointerMoves[1].y, latest.y);
}

}  // namespace

// Without any services the program stops with a message, not on a default nobody chose.
TEST(ServicesDeathTest, NoneInstalledStopsTheProgramSayingSo)
{
    // Runs the statement in a freshly started process, which does not depend on threads already
    // running in this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            AfxSetServices(nullptr);
            AfxSetProgramServices(nullptr);
            Sleep(1);
        },
        "no services installed");
}
