#include "platform/backend/QtServices.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>
#include <thread>

#include "platform/backend/BlockingWait.h"
#include "platform/backend/DrawnPointer.h"
#include "platform/backend/WndWidget.h"
#include "platform/backend/X11Display.h"
#include "platform/backend/X11KeyboardState.h"
#include "platform/framework/CursorImage.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"

namespace {

constexpr short kKeyDown = static_cast<short>(0x8000);
constexpr short kPressedSinceQuery = 1;
constexpr int kOpenSucceeded = 42;
constexpr int kOpenFailed = 2;
// While the thread sleeps the window system is answered this often.
constexpr auto kWaitSlice = std::chrono::milliseconds(5);

std::set<int>& PressedSinceQuery()
{
    static std::set<int> pressed;
    return pressed;
}

}  // namespace

// Where the X server tells of the keys, it has told of this press too.
void NoteKeyPress(int vk)
{
    if (!X11KeyboardState::Instance().Watches(vk))
        PressedSinceQuery().insert(vk);
}

QtServices::QtServices() = default;

QtServices::~QtServices()
{
    for (auto& entry : m_timers)
        delete entry.second.timer;
}

std::int64_t QtServices::NowMs() { return SteadyClockMs(); }

void QtServices::Sleep(unsigned ms)
{
    BlockingWait wait;
    using clock = std::chrono::steady_clock;
    const clock::time_point end = clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Drawing, exposes and the window manager's pings are handled; input stays queued, and
        // the layer holds back its own messages and timers.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FlushX11();
        const clock::time_point now = clock::now();
        if (now >= end)
            return;
        std::this_thread::sleep_for(std::min<clock::duration>(kWaitSlice, end - now));
    }
}

void QtServices::SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms)
{
    WindowTimer& entry = m_timers[{wnd, id}];
    if (!entry.timer) {
        entry.timer = new QTimer;
        // Qt's default coarse timers may come 5 % early: a held note would be cut short.
        entry.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(entry.timer, &QTimer::timeout, [this, wnd, id] { QueueTimerMessage(wnd, id); });
    }
    entry.messageQueued = false;
    entry.timer->start(static_cast<int>(ms));
}

// Qt fires a due timer before it handles input already read from the X server. Delivered through
// the queue instead, a move made just before the time is up comes first and may kill the timer.
void QtServices::QueueTimerMessage(CWnd* wnd, UINT_PTR id)
{
    auto it = m_timers.find({wnd, id});
    if (it == m_timers.end() || it->second.messageQueued)
        return;
    it->second.messageQueued = true;
    QMetaObject::invokeMethod(
        it->second.timer, [this, wnd, id] { DeliverTimerMessage(wnd, id); }, Qt::QueuedConnection);
}

// A timer that comes due while a handler blocks is delivered once, after it and after the input
// that waited meanwhile.
void QtServices::DeliverTimerMessage(CWnd* wnd, UINT_PTR id)
{
    auto it = m_timers.find({wnd, id});
    if (it == m_timers.end() || !it->second.messageQueued)
        return;
    if (BlockingWait::Active()) {
        BlockingWait::RunAfter(it->second.timer, [this, wnd, id] { DeliverTimerMessage(wnd, id); });
        return;
    }
    it->second.messageQueued = false;
    wnd->SendMessage(WM_TIMER, id);
}

void QtServices::KillTimer(CWnd* wnd, UINT_PTR id)
{
    auto it = m_timers.find({wnd, id});
    if (it == m_timers.end())
        return;
    // The timer may be the one whose message is being handled.
    it->second.timer->stop();
    it->second.timer->deleteLater();
    m_timers.erase(it);
}

void QtServices::KillTimers(CWnd* wnd)
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == wnd) {
            it->second.timer->stop();
            it->second.timer->deleteLater();
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

// Without the X server's word (Qt's Wayland platform), Ctrl is as Qt's keyboard state has it,
// which does not wait for the key's event to be handled.
short QtServices::GetAsyncKeyState(int vk)
{
    X11KeyboardState& keyboard = X11KeyboardState::Instance();
    const X11KeyboardState::Reading reading = keyboard.Read(vk);
    const bool qtSaysDown = vk == VK_CONTROL && !keyboard.Watches(vk) &&
                            QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    short state = reading.down || qtSaysDown ? kKeyDown : 0;
    if (PressedSinceQuery().erase(vk) != 0 || reading.pressed)
        state |= kPressedSinceQuery;
    return state;
}

// A Wayland compositor does not let its clients move the pointer: under Qt's Wayland platform
// Qt cannot even try, and under Xwayland the pointer that X reports moves but the one the user
// sees does not. An X server that refuses otherwise shows it at the first move: the pointer stays
// where it was (one that ends elsewhere, kept on the screen, did move). The program then goes on,
// says so once, and draws the pointer where it would have gone.
void QtServices::SetCursorPos(int x, int y)
{
    const QPoint target(x, y);
    const QString platform = qApp->platformName();
    const bool onX11 = platform == QLatin1String("xcb");
    const bool onWayland = platform.startsWith(QLatin1String("wayland"));
    if (m_pointer == PointerMoves::Unknown && (onWayland || (onX11 && X11ServerIsXwayland())))
        RefusePointerMoves();
    // Where the user's pointer stands, for the check and for an arrow not yet drawn: a round trip
    // to the X server, saved on each move of a performance.
    const bool userAsked =
        m_pointer == PointerMoves::Unknown || (m_pointer == PointerMoves::Refused && !DrawnPointer::Drawing());
    const QPoint before = userAsked ? QCursor::pos() : QPoint();
    // The program relies on the mouse move that the move makes, Xwayland's too.
    if (!onWayland) {
        QCursor::setPos(target);
        FlushX11();
    }
    if (m_pointer == PointerMoves::Unknown && onX11) {
        if (before != target && QCursor::pos() == before)
            RefusePointerMoves();
        else
            m_pointer = PointerMoves::Allowed;
    }
    if (m_pointer == PointerMoves::Refused)
        DrawnPointer::Show(target, before);
}

void QtServices::RefusePointerMoves()
{
    m_pointer = PointerMoves::Refused;
    std::fprintf(stderr,
                 "tovarin: the window system does not let the program move the pointer; "
                 "it draws the pointer where it would have put it\n");
}

// The shape goes to the painting window under the pointer (the view, a dialog), whose controls
// take it too. A frame never takes it: its toolbar and menu bar keep their own cursor, whatever
// the view shows.
void QtServices::SetCursor(HCURSOR cursor)
{
    // Asked for on every move over the strip. While the pointer stays in the window that shows
    // the shape already, the window system is asked nothing, not even where the pointer is (a
    // round trip for the pointer, and more to find the window under it).
    const QCursor shape = QCursorFromHandle(cursor);
    if (m_cursorTarget && m_cursorTarget->underMouse() && m_cursorTarget->cursor() == shape)
        return;
    QWidget* target = WndWidget::At(QCursor::pos());
    if (!target || dynamic_cast<CFrameWnd*>(CWnd::FromWidget(target)))
        return;
    m_cursorTarget = target;
    if (target->testAttribute(Qt::WA_SetCursor) && target->cursor() == shape)
        return;
    target->setCursor(shape);
    FlushX11();
}

void QtServices::SetWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    FlushX11();
}

int QtServices::MessageBox(const std::string& text, const std::string& caption)
{
    QString title = QString::fromStdString(caption);
    if (title.isEmpty() && AfxGetApp())
        title = QString::fromStdString(AfxGetApp()->m_strAppName.str());
    QMessageBox box(QMessageBox::NoIcon, title, QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
    return IDOK;
}

int QtServices::OpenUrl(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url))) ? kOpenSucceeded : kOpenFailed;
}

int QtServices::ScreenWidth()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int QtServices::ScreenHeight()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

std::int64_t QtServices::Time() { return static_cast<std::int64_t>(std::time(nullptr)); }
