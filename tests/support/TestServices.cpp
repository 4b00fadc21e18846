#include "tests/support/TestServices.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "platform/Dialog.h"
#include "platform/Wnd.h"

namespace {

constexpr short kKeyDown = static_cast<short>(0x8000);
constexpr short kPressedSinceQuery = 1;
constexpr unsigned kShortestTimer = 1;

// The window Qt would deliver a pointer at that screen position to: the deepest visible widget,
// over the top-level windows from the most recent one down.
QWidget* WidgetAt(const QPoint& global)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        QWidget* top = *it;
        if (!top->isVisible() || !top->geometry().contains(global))
            continue;
        QWidget* child = top->childAt(top->mapFromGlobal(global));
        return child ? child : top;
    }
    return nullptr;
}

}  // namespace

TestServices::TestServices() : m_eventTarget(std::make_unique<QObject>()) {}

TestServices::~TestServices()
{
    if (&AfxServices() == this)
        AfxSetServices(nullptr);
}

void TestServices::Sleep(unsigned ms)
{
    sleeps.push_back(ms);
    if (onSleep)
        onSleep(ms);
    m_now += ms;
}

void TestServices::ProcessEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

void TestServices::RunFor(std::int64_t ms)
{
    const std::int64_t end = m_now + ms;
    ProcessEvents();
    for (;;) {
        auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == m_timers.end() || next->due > end)
            break;
        m_now = std::max(m_now, next->due);
        next->due = m_now + next->period;
        CWnd* wnd = next->wnd;
        const UINT_PTR id = next->id;
        wnd->SendMessage(WM_TIMER, id);
        ProcessEvents();
    }
    m_now = std::max(m_now, end);
    ProcessEvents();
}

void TestServices::SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms)
{
    const unsigned period = std::max(ms, kShortestTimer);
    for (Timer& t : m_timers) {
        if (t.wnd == wnd && t.id == id) {
            t.period = period;
            t.due = m_now + period;
            return;
        }
    }
    m_timers.push_back({wnd, id, period, m_now + period});
}

void TestServices::KillTimer(CWnd* wnd, UINT_PTR id)
{
    m_timers.erase(
        std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; }),
        m_timers.end());
}

void TestServices::KillTimers(CWnd* wnd)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == wnd; }),
                   m_timers.end());
}

bool TestServices::TimerRunning(CWnd* wnd, UINT_PTR id) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.wnd == wnd && t.id == id; });
}

void TestServices::HoldKey(int vk, std::int64_t fromMs, std::int64_t untilMs)
{
    m_keys[vk].holds.emplace_back(fromMs, untilMs);
}

void TestServices::TapKey(int vk) { m_keys[vk].tapped = true; }

short TestServices::GetAsyncKeyState(int vk)
{
    KeyScript& key = m_keys[vk];
    bool down = false;
    bool pressed = key.tapped;
    for (const auto& [from, until] : key.holds) {
        down = down || (from <= m_now && m_now < until);
        pressed = pressed || (from > key.lastQuery && from <= m_now);
    }
    key.tapped = false;
    key.lastQuery = m_now;
    return static_cast<short>((down ? kKeyDown : 0) | (pressed ? kPressedSinceQuery : 0));
}

void TestServices::SetCursorPos(int x, int y)
{
    pointerMoves.push_back({m_now, x, y});
    m_pointer = {x, y};
    if (m_pointerMoveQueued)
        return;
    m_pointerMoveQueued = true;
    QMetaObject::invokeMethod(
        m_eventTarget.get(), [this] { DeliverPointerMove(); }, Qt::QueuedConnection);
}

void TestServices::DeliverPointerMove()
{
    m_pointerMoveQueued = false;
    const QPoint global(m_pointer.x, m_pointer.y);
    QWidget* widget = WidgetAt(global);
    if (!widget)
        return;
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void TestServices::SetCursor(HCURSOR cursor) { cursorChanges.push_back({m_now, cursor ? *cursor : CursorHandle{}}); }

int TestServices::MessageBox(const std::string& text, const std::string&)
{
    messageBoxes.push_back(text);
    return IDOK;
}

int TestServices::OpenUrl(const std::string& url)
{
    openedUrls.push_back(url);
    return openUrlResult;
}

void TestServices::ModalStarted(CDialog* dialog)
{
    modalTemplates.push_back(dialog->GetTemplateId());
    ProcessEvents();
    if (onModal)
        onModal(dialog);
    else
        dialog->EndDialog(modalAnswer);
}

int TestServices::Rand()
{
    if (onRand)
        onRand();
    if (randoms.empty())
        return NextRandom(m_seed);
    const int next = randoms.front();
    randoms.pop_front();
    return next;
}
