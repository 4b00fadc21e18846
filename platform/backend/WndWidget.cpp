#include "platform/backend/WndWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

#include "platform/backend/BlockingWait.h"
#include "platform/backend/DrawnPointer.h"
#include "platform/backend/MessageFilter.h"
#include "platform/backend/Surface.h"
#include "platform/backend/X11Display.h"
#include "platform/framework/Wnd.h"

namespace {

const QEvent::Type kPaintRequest = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kWindowMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

struct WindowMessageEvent : QEvent {
    WindowMessageEvent(UINT m, WPARAM w, LPARAM l) : QEvent(kWindowMessage), message(m), wParam(w), lParam(l) {}
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

UINT MouseFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// The messages of each button the program handles; other buttons send nothing.
struct ButtonMessages {
    Qt::MouseButton button;
    UINT down;
    UINT doubleClick;
    UINT up;
};
constexpr ButtonMessages kButtonMessages[] = {
    {Qt::LeftButton, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP},
    {Qt::RightButton, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONUP},
};

const ButtonMessages* MessagesOf(Qt::MouseButton button)
{
    for (const ButtonMessages& messages : kButtonMessages) {
        if (messages.button == button)
            return &messages;
    }
    return nullptr;
}

}  // namespace

WndWidget::WndWidget(QWidget* parent) : QWidget(parent)
{
    InstallMessageFilter();
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The surface covers every pixel; Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CWnd* WndWidget::Window() const { return CWnd::FromWidget(this); }

void WndWidget::MarkDirty(const RECT& r) { update(r.left, r.top, r.right - r.left, r.bottom - r.top); }

void WndWidget::PostPaintRequest()
{
    // Low priority: the paint comes after the input already waiting.
    QCoreApplication::postEvent(this, new QEvent(kPaintRequest), Qt::LowEventPriority);
}

void WndWidget::PostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    QCoreApplication::postEvent(this, new WindowMessageEvent(message, wParam, lParam));
}

bool WndWidget::event(QEvent* event)
{
    CWnd* wnd = Window();
    if (event->type() == kPaintRequest) {
        Deliver([this] {
            if (CWnd* target = Window())
                target->RunPendingPaint();
        });
        return true;
    }
    if (event->type() == kWindowMessage) {
        const auto* msg = static_cast<WindowMessageEvent*>(event);
        Deliver([this, m = msg->message, w = msg->wParam, l = msg->lParam] {
            if (CWnd* target = Window())
                target->SendMessage(m, w, l);
        });
        return true;
    }
    if (event->type() == QEvent::Show && wnd)
        wnd->InvalidateRect(nullptr, FALSE);
    if (event->type() == QEvent::Show && isWindow())
        ComeBackWhenMinimised();
    return QWidget::event(event);
}

// Qt's own title bar under Wayland offers minimise on every window, and a compositor without a
// task bar (weston) keeps a minimised window out of reach, a modal dialog with the program behind
// it: a window without a minimise box comes straight back. The compositor hides a minimised
// window without a word to the program, so it is shown anew.
void WndWidget::ComeBackWhenMinimised()
{
    QWindow* handle = windowHandle();
    if (!handle || m_comesBack || (windowFlags() & Qt::WindowMinimizeButtonHint))
        return;
    m_comesBack = true;
    QObject::connect(handle, &QWindow::windowStateChanged, this, [this, handle](Qt::WindowState state) {
        if (state != Qt::WindowMinimized)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, handle] {
                handle->setWindowState(Qt::WindowNoState);
                hide();
                show();
            },
            Qt::QueuedConnection);
    });
}

// Posted by the layer: the program's paints and messages wait while a handler blocks.
void WndWidget::Deliver(std::function<void()> call)
{
    if (BlockingWait::Active())
        BlockingWait::RunAfter(this, std::move(call));
    else
        call();
}

void WndWidget::paintEvent(QPaintEvent* event)
{
    CWnd* wnd = Window();
    if (!wnd || !wnd->GetSurface())
        return;
    // A paint covers what was asked for; should one cover less, the rest is asked for again.
    Surface* surface = wnd->GetSurface();
    const RECT& unshown = surface->Unshown();
    const QRect changed(unshown.left, unshown.top, unshown.right - unshown.left, unshown.bottom - unshown.top);
    if (changed.isEmpty() || event->rect().contains(changed))
        surface->Shown();
    else
        MarkDirty(unshown);
    // The surface has the screen's resolution: copied pixel for pixel, never smoothed.
    const QRect asked = event->rect();
    const RECT device = surface->DeviceRect({asked.left(), asked.top(), asked.right() + 1, asked.bottom() + 1});
    const QRectF source(device.left, device.top, device.right - device.left, device.bottom - device.top);
    const double scale = surface->Scale();
    QPainter painter(this);
    painter.drawImage(QRectF(source.topLeft() / scale, source.size() / scale), surface->Image(), source);
    DrawnPointer::PaintOn(this, painter);
}

void WndWidget::resizeEvent(QResizeEvent* event)
{
    CWnd* wnd = Window();
    if (wnd && wnd->GetSurface())
        wnd->GetSurface()->Resize(width(), height(), wnd->GetBackgroundColor());
    QWidget::resizeEvent(event);
}

WndWidget* WndWidget::At(const QPoint& global)
{
    for (QWidget* widget = QApplication::widgetAt(global); widget; widget = widget->parentWidget()) {
        if (auto* painting = dynamic_cast<WndWidget*>(widget))
            return painting;
    }
    return nullptr;
}

// Qt gives the pointer's place in the program's pixels rounded to the nearest, so on a scaled
// screen the right half of a pixel would count as the next one. The X server's own position,
// while it is still the event's, tells which pixel the pointer is in.
QPoint WndWidget::PixelUnderPointer(const QPoint& rounded) const
{
    const double scale = devicePixelRatioF();
    int x = 0;
    int y = 0;
    if (scale == 1.0 || !X11PointerPosition(&x, &y))
        return rounded;
    const QPointF exact(x / scale, y / scale);
    if (qRound(exact.x()) != rounded.x() || qRound(exact.y()) != rounded.y())
        return rounded;
    return QPoint(static_cast<int>(std::floor(exact.x())), static_cast<int>(std::floor(exact.y())));
}

void WndWidget::SendMouse(UINT message, QMouseEvent* event)
{
    CWnd* target = CWnd::GetCapture();
    if (!target || !target->GetWidget())
        target = Window();
    if (!target)
        return;
    const QPoint rounded = event->globalPosition().toPoint();
    const QPoint global = PixelUnderPointer(rounded);
    const QPoint local =
        (target == Window() ? event->position().toPoint() : target->GetWidget()->mapFromGlobal(rounded)) + global -
        rounded;
    // A press acts on what the window shows: the paint an earlier release asked for runs first.
    // Paints wait behind input, so drags queued during a repaint would otherwise overwrite each
    // other before any of them is drawn.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        target->UpdateWindow();
    target->SendMessage(message, MouseFlags(event), MAKELPARAM(local.x(), local.y()));
}

void WndWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!BlockingWait::FoldMove())
        SendMouse(WM_MOUSEMOVE, event);
}

void WndWidget::mousePressEvent(QMouseEvent* event)
{
    if (const ButtonMessages* messages = MessagesOf(event->button()))
        SendMouse(messages->down, event);
}

// Our windows take double-clicks: the second press of one is a message of its own, not a
// button-down, so a window that does not handle it starts nothing (no second zoom drag).
void WndWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const ButtonMessages* messages = MessagesOf(event->button()))
        SendMouse(messages->doubleClick, event);
}

void WndWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (const ButtonMessages* messages = MessagesOf(event->button()))
        SendMouse(messages->up, event);
}

// The window decides through WM_CLOSE: a dialog cancels, a frame closes, other windows hide. A
// disabled window, such as the owner of a modal dialog, takes no close box either: the dialog's
// loop would return into a window that has gone.
void WndWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    CWnd* wnd = Window();
    if (wnd && wnd->IsWindowEnabled())
        wnd->SendMessage(WM_CLOSE);
}
