#pragma once
// Services for tests: a virtual clock (Sleep advances it at once; timers fire by virtual time
// when the test runs the clock), scripted keys, and records of waits, pointer moves, cursor
// shapes, message boxes, opened URLs and modal dialogs.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Services.h"

class QObject;

class TestServices : public Services {
public:
    TestServices();
    ~TestServices() override;

    // --- clock ---
    std::int64_t NowMs() override { return m_now; }
    void Sleep(unsigned ms) override;  // records the wait and advances the clock
    // Called at each wait before the clock advances, to look at a handler while it blocks.
    std::function<void(unsigned)> onSleep;
    // Advances the clock by ms, firing due timers in time order (each as WM_TIMER through the
    // window's map) and processing posted events between them.
    void RunFor(std::int64_t ms);
    // Processes the events already posted (paints, pointer moves), without advancing the clock.
    void ProcessEvents();
    std::vector<unsigned> sleeps;

    void SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms) override;
    void KillTimer(CWnd* wnd, UINT_PTR id) override;
    void KillTimers(CWnd* wnd) override;
    bool TimerRunning(CWnd* wnd, UINT_PTR id) const;

    // --- keys ---
    // The key is down from fromMs (inclusive) to untilMs (exclusive) of virtual time.
    void HoldKey(int vk, std::int64_t fromMs, std::int64_t untilMs);
    // A press that is over: seen by the next query only.
    void TapKey(int vk);
    short GetAsyncKeyState(int vk) override;

    // --- pointer and cursor ---
    struct PointerMove {
        std::int64_t timeMs;
        int x, y;  // screen coordinates
    };
    std::vector<PointerMove> pointerMoves;
    // Also posts a mouse move to the window under the point, delivered when events are processed.
    void SetCursorPos(int x, int y) override;
    struct CursorChange {
        std::int64_t timeMs;
        CursorHandle cursor;
    };
    std::vector<CursorChange> cursorChanges;
    void SetCursor(HCURSOR cursor) override;
    // Each change of the wait cursor, with its time: true when shown.
    std::vector<std::pair<std::int64_t, bool>> waitCursor;
    void SetWaitCursor(bool on) override { waitCursor.emplace_back(m_now, on); }

    // --- the rest ---
    std::vector<std::string> messageBoxes;
    int MessageBox(const std::string& text, const std::string& caption) override;
    std::vector<std::string> openedUrls;
    int openUrlResult = 42;
    int OpenUrl(const std::string& url) override;
    int screenWidth = 1024;
    int screenHeight = 768;
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }

    // Each modal dialog's template id, in order. By default a dialog ends with modalAnswer as soon
    // as its loop runs (after it has been shown and painted); onModal, when set, decides instead
    // (it may inspect the dialog, click, and must end it).
    std::vector<UINT> modalTemplates;
    int modalAnswer = IDOK;
    std::function<void(CDialog*)> onModal;
    void ModalStarted(CDialog* dialog) override;

    void Srand(unsigned seed) override { m_seed = seed; }
    // The scripted numbers come first, in order; then the generator goes on from the seed.
    std::deque<int> randoms;
    // Called at each draw before it is made, to change what a handler meets between two checks.
    std::function<void()> onRand;
    int Rand() override;
    std::int64_t Time() override { return timeSeconds; }
    std::int64_t timeSeconds = 1000000;

private:
    std::int64_t m_now = 0;
    unsigned m_seed = 1;
    struct Timer {
        CWnd* wnd;
        UINT_PTR id;
        unsigned period;
        std::int64_t due;
    };
    std::vector<Timer> m_timers;
    struct KeyScript {
        std::vector<std::pair<std::int64_t, std::int64_t>> holds;
        bool tapped = false;
        std::int64_t lastQuery = -1;
    };
    std::map<int, KeyScript> m_keys;
    // Pointer moves reach the window one at a time, naming the latest position.
    void DeliverPointerMove();
    std::unique_ptr<QObject> m_eventTarget;
    bool m_pointerMoveQueued = false;
    POINT m_pointer{0, 0};
};
