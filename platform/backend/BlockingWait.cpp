#include "platform/backend/BlockingWait.h"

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
    std::function<void()> call;
};

int g_depth = 0;
bool g_inputWaits = false;
// Counts the waits begun, so that a release sees whether its own delivery blocked again.
unsigned g_waitsBegun = 0;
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
        if (c.context)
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

// Posted when the outermost wait ends: delivered by a loop once the handler has returned, or
// inside a later wait, which posts it again when it ends.
void Release()
{
    if (g_depth > 0)
        return;
    if (g_inputWaits) {
        // The toolkit has read the input from the connection already and handles it only once
        // its loop is woken; delivered here, before what waited behind it. Windows enabled
        // meanwhile, also by the handlers of that input, are enabled after it: a click whose
        // handler enables a button lets no later click through that met the button disabled.
        const unsigned waitsBefore = g_waitsBegun;
        g_foldingLevel = QThread::currentThread()->loopLevel();
        g_moveFolded = false;
        QAbstractEventDispatcher::instance()->wakeUp();
        QCoreApplication::processEvents();
        g_foldingLevel = -1;
        if (g_moveFolded)
            SendMoveToPointer();
        // A handler of that input that blocked again held more; the release its wait posted
        // delivers that, then enables.
        if (g_waitsBegun != waitsBefore)
            return;
        g_inputWaits = false;
        RunAll(HeldEnables());
    }
    RunAll(HeldCalls());
}

bool g_releasePosted = false;

void PostRelease()
{
    if (g_releasePosted || !qApp)
        return;
    g_releasePosted = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            g_releasePosted = false;
            Release();
        },
        Qt::QueuedConnection);
}

}  // namespace

BlockingWait::BlockingWait()
{
    ++g_depth;
    ++g_waitsBegun;
    g_inputWaits = true;
}

BlockingWait::~BlockingWait()
{
    if (--g_depth == 0)
        PostRelease();
}

bool BlockingWait::Active() { return g_depth > 0; }

void BlockingWait::RunAfter(QObject* context, std::function<void()> call)
{
    HeldCalls().push_back({context, std::move(call)});
}

// A wait sets it when it starts; only the release after the outermost one clears it.
bool BlockingWait::InputWaits() { return g_inputWaits; }

void BlockingWait::EnableAfterInput(QObject* widget, std::function<void()> enable)
{
    CancelEnable(widget);
    HeldEnables().push_back({widget, std::move(enable)});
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
