#pragma once
// Services on a virtual clock, for a run that plays without waiting: Sleep advances the clock at
// once, timers fire by virtual time while RunFor runs, no key is ever down, a pointer move reaches
// the widget under it as a mouse move, message boxes and modal dialogs end at once. The windowless
// performance runs on them; the tests' services add scripts and records on top.
#include <atomic>
#include <memory>
#include <vector>

#include "platform/framework/Services.h"

class QObject;

class VirtualServices : public Services {
public:
    VirtualServices();
    ~VirtualServices() override;
    VirtualServices(const VirtualServices&) = delete;
    VirtualServices& operator=(const VirtualServices&) = delete;

    // --- clock --- (read from any thread: an interruption renders up to it)
    std::int64_t NowMs() override { return m_now; }
    void Sleep(unsigned ms) override { m_now += ms; }
    // Advances the clock by ms, firing due timers in time order (each as WM_TIMER through the
    // window's map) and processing posted events between them.
    void RunFor(std::int64_t ms);
    // Processes the events already posted (paints, pointer moves), without advancing the clock.
    void ProcessEvents();

    void SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms) override;
    void KillTimer(CWnd* wnd, UINT_PTR id) override;
    void KillTimers(CWnd* wnd) override;
    bool TimerRunning(CWnd* wnd, UINT_PTR id) const;

    short GetAsyncKeyState(int) override { return 0; }
    // Posts a mouse move to the window under the point, delivered when events are processed.
    void SetCursorPos(int x, int y) override;
    void SetCursor(HCURSOR) override {}
    void SetWaitCursor(bool) override {}

    int MessageBox(const std::string& text, const std::string& caption) override;
    int OpenUrl(const std::string& url) override;
    int ScreenWidth() override { return kScreen.cx; }
    int ScreenHeight() override { return kScreen.cy; }
    // A dialog ends as soon as its loop runs, with IDOK.
    void ModalStarted(CDialog* dialog) override;

    void Srand(unsigned seed) override { m_seed = seed; }
    int Rand() override { return NextRandom(m_seed); }
    // The time at construction: one run, one time.
    std::int64_t Time() override { return m_startTime; }

    static constexpr SIZE kScreen{1024, 768};

private:
    std::atomic<std::int64_t> m_now{0};
    std::int64_t m_startTime;
    unsigned m_seed = 1;
    struct Timer {
        CWnd* wnd;
        UINT_PTR id;
        unsigned period;
        std::int64_t due;
    };
    std::vector<Timer> m_timers;
    // Pointer moves reach the window one at a time, naming the latest position.
    void DeliverPointerMove();
    std::unique_ptr<QObject> m_eventTarget;
    bool m_pointerMoveQueued = false;
    POINT m_pointer{0, 0};
};
