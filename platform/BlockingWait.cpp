#include "platform/BlockingWait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

struct HeldCall {
    QPointer<QObject> context;
    bool contextGiven;
    std::function<void()> call;
};

int g_depth = 0;
bool g_inputWaits = false;
// The loop level at which the input that waited is delivered; -1 when it is not.
int g_foldingLevel = -1;
bool g_moveFolded = false;

std::vector<HeldCall>& HeldCalls()
{
    static std::vector<HeldCall> calls;
    return calls;
}

std::vector<HeldCall>& HeldEnables()
{
    static std::vector<HeldCall> enables;
    return enables;
}

void RunAll(std::vector<HeldCall>& held)
{
    // A call may block and hold more: those wait for the next release.
    std::vector<HeldCall> calls;
    calls.swap(held);
    for (HeldCall& c : calls) {
        if (!c.contextGiven || c.context)
            c.call();
    }
}

void SendMoveToPointer()
{
    const QPoint global = QCursor::pos();
    QWidget* widget = QApplication::widgetAt(global);
    if (!widget)
        return;
    QMouseEvent move(QEvent::MouseMove, widget->mapFromGlobal(global), global, Qt::NoButton,
                     QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(widget, &move);
}

// Whenever a loop of the thread is about to wait, no handler blocks any more.
void Release()
{
    if (g_depth > 0)
        return;
    if (g_inputWaits) {
        g_inputWaits = false;
        // The toolkit has read the input from the connection already and handles it only once
        // its loop is woken; delivered here, before what waited behind it.
        g_foldingLevel = QThread::currentThread()->loopLevel();
        g_moveFolded = false;
        QAbstractEventDispatcher::instance()->wakeUp();
        QCoreApplication::processEvents();
        g_foldingLevel = -1;
        if (g_moveFolded)
            SendMoveToPointer();
        RunAll(HeldEnables());
    }
    RunAll(HeldCalls());
}

void ReleaseWhenLoopsWait()
{
    static bool connected = false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (connected || !dispatcher)
        return;
    connected = true;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, Release);
}

}  // namespace

BlockingWait::BlockingWait()
{
    ReleaseWhenLoopsWait();
    ++g_depth;
    g_inputWaits = true;
}

BlockingWait::~BlockingWait() { --g_depth; }

bool BlockingWait::Active() { return g_depth > 0; }

void BlockingWait::RunAfter(QObject* context, std::function<void()> call)
{
    HeldCalls().push_back({context, context != nullptr, std::move(call)});
}

bool BlockingWait::InputWaits() { return g_inputWaits || g_depth > 0; }

void BlockingWait::EnableAfterInput(QObject* widget, std::function<void()> enable)
{
    CancelEnable(widget);
    HeldEnables().push_back({widget, true, std::move(enable)});
}

void BlockingWait::CancelEnable(QObject* widget)
{
    auto& enables = HeldEnables();
    for (auto it = enables.begin(); it != enables.end();) {
        if (it->context == widget)
            it = enables.erase(it);
        else
            ++it;
    }
}

bool BlockingWait::FoldMove()
{
    if (g_foldingLevel < 0 || QThread::currentThread()->loopLevel() != g_foldingLevel)
        return false;
    g_moveFolded = true;
    return true;
}
