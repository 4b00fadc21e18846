#pragma once
// The services of the real program, on Qt and, where the keyboard must be read without
// processing events, on the X server directly.
#include <QPointer>
#include <QWidget>
#include <map>
#include <utility>

#include "platform/framework/Services.h"

class QTimer;

class QtServices : public Services {
public:
    QtServices();
    ~QtServices() override;

    std::int64_t NowMs() override;
    // Blocks the handler; the window system is still answered meanwhile (BlockingWait).
    void Sleep(unsigned ms) override;

    void SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms) override;
    void KillTimer(CWnd* wnd, UINT_PTR id) override;
    void KillTimers(CWnd* wnd) override;

    short GetAsyncKeyState(int vk) override;

    void SetCursorPos(int x, int y) override;
    void SetCursor(HCURSOR cursor) override;
    void SetWaitCursor(bool on) override;

    int MessageBox(const std::string& text, const std::string& caption) override;
    int OpenUrl(const std::string& url) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    void ModalStarted(CDialog*) override {}

    void Srand(unsigned seed) override { m_seed = seed; }
    int Rand() override { return NextRandom(m_seed); }
    std::int64_t Time() override;

private:
    // A due timer's message is queued behind the input and the messages already waiting, one at
    // a time per timer; it goes when the timer is killed or set again first.
    void QueueTimerMessage(CWnd* wnd, UINT_PTR id);
    void DeliverTimerMessage(CWnd* wnd, UINT_PTR id);

    struct WindowTimer {
        QTimer* timer = nullptr;
        bool messageQueued = false;
    };
    std::map<std::pair<CWnd*, UINT_PTR>, WindowTimer> m_timers;

    // Says once that the pointer cannot be moved; it is drawn from then on.
    void RefusePointerMoves();
    enum class PointerMoves { Unknown, Allowed, Refused };
    PointerMoves m_pointer = PointerMoves::Unknown;

    unsigned m_seed = 1;
    // The window that took the last cursor shape.
    QPointer<QWidget> m_cursorTarget;
};

// The message filter tells of each key press it sees: GetAsyncKeyState reports it once.
void NoteKeyPress(int vk);
