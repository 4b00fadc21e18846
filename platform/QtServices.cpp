/*
 * Provides clocks, timers, key state, cursor, message box and screen size through Qt, the standard
 * library and the X server. Timers are kept by window and id and reach the window as WM_TIMER from
 * Qt's event loop, so none fires while Sleep holds the thread. A key query joins the presses
 * collected by NoteKeyPress with the reading of the X keyboard. Cursor changes are flushed at
 * once, as the caller may not return to the event loop soon.
 */
#include "platform/QtServices.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <ctime>
#include <set>
#include <thread>

#include "platform/CursorImage.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/X11Display.h"
#include "platform/X11KeyboardState.h"

namespace {

constexpr short kKeyDown = static_cast<short>(0x8000);
constexpr short kPressedSinceQuery = 1;
constexpr int kOpenSucceeded = 42;
constexpr int kOpenFailed = 2;

// A set, so several presses of one key between two queries count as one.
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
        delete entry.second;
}

std::int64_t QtServices::NowMs()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set; only differences between two
    // readings mean anything.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtServices::Sleep(unsigned ms)
{
    // Qt keeps pending repaints as posted update requests; delivering only those runs nothing but
    // the widgets' painting, so surfaces and controls changed meanwhile reach the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // The painting has only queued its X requests; without the flush they could stay unsent for
    // the whole sleep.
    FlushX11();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void QtServices::SetTimer(CWnd* wnd, UINT_PTR id, unsigned ms)
{
    // A new key inserts a null pointer, filled in below through the reference. An existing timer
    // is just restarted with the new interval, so its message is not connected twice.
    QTimer*& timer = m_timers[{wnd, id}];
    if (!timer) {
        timer = new QTimer;
        // The bare window pointer is kept, so the window's timers must be killed before it is
        // destroyed.
        QObject::connect(timer, &QTimer::timeout, [wnd, id] { wnd->SendMessage(WM_TIMER, id); });
    }
    timer->start(static_cast<int>(ms));
}

void QtServices::KillTimer(CWnd* wnd, UINT_PTR id)
{
    auto it = m_timers.find({wnd, id});
    if (it == m_timers.end())
        return;
    // The timer may be the one whose message is being handled.
    it->second->stop();
    it->second->deleteLater();
    // Erased now although deletion is deferred, so that SetTimer with the same id creates a fresh
    // timer.
    m_timers.erase(it);
}

void QtServices::KillTimers(CWnd* wnd)
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == wnd) {
            it->second->stop();
            it->second->deleteLater();
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

short QtServices::GetAsyncKeyState(int vk)
{
    const X11KeyboardState::Reading reading = X11KeyboardState::Instance().Read(vk);
    short state = reading.down ? kKeyDown : 0;
    // The erase stands first because || would skip it when the reading reports a press, leaving
    // the noted press for the next query.
    if (PressedSinceQuery().erase(vk) != 0 || reading.pressed)
        state |= kPressedSinceQuery;
    return state;
}

void QtServices::SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    FlushX11();
}

void QtServices::SetCursor(HCURSOR cursor)
{
    // No widget is found when the pointer is outside the program's windows; the active window then
    // takes the cursor.
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    QWidget* window = under ? under->window() : QApplication::activeWindow();
    if (!window)
        return;
    window->setCursor(QCursorFromHandle(cursor));
    FlushX11();
}

void QtServices::SetWaitCursor(bool on)
{
    // Qt stacks override cursors, so each call with true needs one with false.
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
    // Runs a nested event loop: timers and repaints go on while the box is open.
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
