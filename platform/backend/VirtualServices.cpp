/*
 * Runs the program on a clock that moves only when told to. RunFor jumps from one due timer to the
 * next, sends each as a message and lets Qt's posted events run in between, so handlers see the
 * same order as in real time without the wait. Pointer moves take the same queue, and modal
 * dialogs are ended once pending events have run.
 */
#include "platform/backend/VirtualServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <ctime>

#include "platform/framework/Dialog.h"
#include "platform/framework/Wnd.h"

namespace {

// With a period of 0 a timer would be due again at the same instant, and RunFor might never get
// past it.
constexpr unsigned kShortestTimer = 1;
constexpr int kNothingOpened = 0;  // a failure of the shell's open

// The window Qt would deliver a pointer at that screen position to: the deepest visible widget,
// over the top-level windows from the most recent one down.
QWidget* WidgetAt(const QPoint& global)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        QWidget* top = *it;
        if (!top->isVisible() || !top->geometry().contains(global))
            continue;
        // Null from childAt means that the point lies on the window's own area.
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        return child ? child : top;
    }
    return nullptr;
}

}  // namespace

VirtualServices::VirtualServices() : m_startTime(std::time(nullptr)), m_eventTarget(std::make_unique<QObject>()) {}

// Defined here, where QObject is a complete type, as the unique_ptr needs to delete it.
VirtualServices::~VirtualServices() = default;

void VirtualServices::ProcessEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

void VirtualServices::RunFor(std::int64_t ms)
{
    const std::int64_t end = m_now + ms;
    ProcessEvents();
    for (;;) {
        // Searched afresh each round, because a handler may set or kill timers. Of timers due
        // together, the one earlier in the list fires first.
        auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == m_timers.end() || next->due > end)
            break;
        // A handler that sleeps can carry the clock past other due times; max keeps it from going
        // back.
        m_now = std::max<std::int64_t>(m_now, next->due);
        // Counted from now, so missed periods do not pile up: a timer of 10 due at 20 but fired at
        // 45 is next due at 55.
        next->due = m_now + next->period;
        // Copied out before sending: the handler may change m_timers and leave the iterator
        // dangling.
        CWnd* wnd = next->wnd;
        const UINT_PTR id = next->id;
        wnd->SendMessage(WM_TIMER, id);
        ProcessEvents();
    }
    m_now = std::max<std::int64_t>(m_now, end);
    ProcessEvents();
}

void VirtualServices::SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms)
{
    const unsigned period = std::max(ms, kShortestTimer);
    // Window and id together name a timer, so setting it again restarts its period instead of
    // adding a second one.
    for (Timer& t : m_timers) {
        if (t.wnd == wnd && t.id == id) {
            t.period = period;
            t.due = m_now + period;
            return;
        }
    }
    m_timers.push_back({wnd, id, period, m_now + period});
}

void VirtualServices::KillTimer(CWnd* wnd, UINT_PTR id)
{
    m_timers.erase(
        std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; }),
        m_timers.end());
}

// Timers hold bare window pointers that RunFor follows, so a window's timers must be gone before
// it is.
void VirtualServices::KillTimers(CWnd* wnd)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == wnd; }),
                   m_timers.end());
}

bool VirtualServices::TimerRunning(CWnd* wnd, UINT_PTR id) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; });
}

void VirtualServices::SetCursorPos(int x, int y)
{
    m_pointer = {x, y};
    // One queued delivery serves several calls: moves to 10,10 and then 20,20 arrive as a single
    // move to 20,20.
    if (m_pointerMoveQueued)
        return;
    m_pointerMoveQueued = true;
    QMetaObject::invokeMethod(
        m_eventTarget.get(), [this] { DeliverPointerMove(); }, Qt::QueuedConnection);
}

void VirtualServices::DeliverPointerMove()
{
    // Cleared before sending, so that a handler which moves the pointer again queues a new
    // delivery.
    m_pointerMoveQueued = false;
    const QPoint global(m_pointer.x, m_pointer.y);
    QWidget* widget = WidgetAt(global);
    if (!widget)
        return;
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Nobody would see a box: a windowless run says its errors on standard error itself.
int VirtualServices::MessageBox(const std::string&, const std::string&) { return IDOK; }

int VirtualServices::OpenUrl(const std::string&) { return kNothingOpened; }

void VirtualServices::ModalStarted(CDialog* dialog)
{
    ProcessEvents();
    dialog->EndDialog(IDOK);
}
