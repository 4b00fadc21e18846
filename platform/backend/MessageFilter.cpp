#include "platform/backend/MessageFilter.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWindow>

#include "platform/backend/QtServices.h"
#include "platform/backend/WndWidget.h"
#include "platform/framework/Wnd.h"

namespace {

struct KeyCode {
    int qtKey;
    int vk;
};
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, ' '},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_F6, VK_F6},
};

// Bit 30 of a key-down's lParam: the key was down already (auto-repeat). Repeat count 1.
constexpr LPARAM kRepeatCount = 1;
constexpr LPARAM kPreviouslyDown = LPARAM(1) << 30;

bool IsPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// A top-level window is disabled as a whole (CWnd::EnableWindow), its controls left as they are.
bool InDisabledWindow(const QWidget* widget)
{
    const CWnd* window = CWnd::FromWidget(widget->window());
    return window && !window->IsWindowEnabled();
}

class MessageFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && object->isWidgetType())
            return OnKeyPress(static_cast<QWidget*>(object), static_cast<QKeyEvent*>(event));
        if (IsPointerInput(event->type()) && object->isWidgetType() && InDisabledWindow(static_cast<QWidget*>(object)))
            return true;
        if (event->type() == QEvent::Expose && object->isWindowType())
            OnExpose(static_cast<QWindow*>(object));
        if (event->type() == QEvent::WindowActivate && object->isWidgetType())
            OnWindowActivate(static_cast<QWidget*>(object));
        return false;
    }

private:
    bool OnKeyPress(QWidget* receiver, QKeyEvent* event)
    {
        // Qt hands an unused key on to the parents: the program has seen it already.
        if (event == m_forwarding)
            return false;
        const int vk = VirtualKeyFromQt(event->key());
        if (vk == 0)
            return false;
        NoteKeyPress(vk);
        // A disabled window, or a disabled control, gets no keys.
        if (InDisabledWindow(receiver))
            return true;
        if (!receiver->isEnabled())
            return false;
        // The window of the key is the receiver's own: a message box over a dialog is a
        // window of its own, and its keys are not the dialog's.
        CWnd* wnd = nullptr;
        for (QWidget* w = receiver; w && !wnd; w = w->isWindow() ? nullptr : w->parentWidget())
            wnd = CWnd::FromWidget(w);
        if (!wnd)
            return false;
        MSG msg{wnd, WM_KEYDOWN, static_cast<WPARAM>(vk), kRepeatCount | (event->isAutoRepeat() ? kPreviouslyDown : 0)};
        for (CWnd* p = wnd; p; p = p->GetParent()) {
            if (p->PreTranslateMessage(&msg))
                return true;
        }
        QKeyEvent* outer = m_forwarding;
        m_forwarding = event;
        QCoreApplication::sendEvent(receiver, event);
        m_forwarding = outer;
        return true;
    }

    // A window shown for the first time is invalidated by its show. X repeats exposes while it
    // maps a window and for every uncovering; the retained surfaces keep what was drawn, so only
    // a window exposed again after it was hidden or minimised needs the program's paint.
    void OnExpose(QWindow* window)
    {
        auto known = m_exposed.find(window);
        if (!window->isExposed()) {
            if (known != m_exposed.end())
                *known = false;
            return;
        }
        if (known == m_exposed.end()) {
            m_exposed.insert(window, true);
            QObject::connect(window, &QObject::destroyed, this, [this, window] { m_exposed.remove(window); });
            return;
        }
        if (*known)
            return;
        *known = true;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowHandle() != window)
                continue;
            QList<QWidget*> widgets = top->findChildren<QWidget*>();
            widgets.prepend(top);
            for (QWidget* w : widgets) {
                CWnd* wnd = CWnd::FromWidget(w);
                if (wnd && wnd->GetSurface() && w->isVisible())
                    wnd->InvalidateRect(nullptr, FALSE);
            }
        }
    }

    // A window that a modal dialog or message box blocks hands its activation, and the keyboard
    // with it, to that window, however it was activated: a click, the window manager, Alt+Tab.
    // Once the activation under way is over, so that it does not undo the hand-over.
    void OnWindowActivate(QWidget* window)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!window->isWindow() || !modal || modal == window)
            return;
        QMetaObject::invokeMethod(
            modal,
            [modal] {
                if (modal == QApplication::activeModalWidget() && !modal->isActiveWindow()) {
                    modal->raise();
                    modal->activateWindow();
                }
            },
            Qt::QueuedConnection);
    }

    QKeyEvent* m_forwarding = nullptr;
    QHash<QWindow*, bool> m_exposed;  // false: hidden after it was exposed
};

}  // namespace

void InstallMessageFilter()
{
    static MessageFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new MessageFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

int VirtualKeyFromQt(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    for (const KeyCode& k : kKeyCodes) {
        if (k.qtKey == qtKey)
            return k.vk;
    }
    return 0;
}
