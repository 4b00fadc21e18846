/*
 * Paints a window's title bar as an ordinary child widget and turns the mouse on it into closing,
 * minimising or moving that window. Painting and hit-testing walk the same list of boxes and use
 * up a slot only for a box the window has, so what is drawn is what reacts. A press stores its
 * box, moves keep the hovered one, and the release clears the press before it acts; PaintBox
 * shades a box from these two.
 */
#include "platform/backend/Caption.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Room above and below the title, and around the marks in the boxes.
constexpr int kPadding = 4;
constexpr int kMarkInset = 7;
constexpr qreal kMarkWidth = 1.5;
// How much darker than the window's background (percent, as QColor::darker takes it).
constexpr int kActiveShade = 125;
constexpr int kInactiveShade = 108;
// Applied on top of the caption's own shade: a hovered box of an active caption is darkened by
// 1.25 x 1.15, about 1.44.
constexpr int kHoveredShade = 115;
constexpr int kPressedShade = 140;

constexpr Caption::Box kBoxesFromRight[] = {Caption::Box::Close, Caption::Box::Minimise};

}  // namespace

Caption::Caption(QWidget* window, bool closeBox, bool minimiseBox)
    : QWidget(window), m_closeBox(closeBox), m_minimiseBox(minimiseBox)
{
    // Without tracking, moves would arrive only while a button is held, and no box would light up
    // under a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// Qt's Wayland platform draws a title bar itself wherever the compositor draws none.
bool Caption::Needed() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QSize Caption::sizeHint() const { return QSize(0, fontMetrics().height() + 2 * kPadding); }

QRect Caption::BoxRect(int fromRight) const
{
    const int side = height();
    // With a width of 300 and a height of 24, slot 0 starts at x = 276 and slot 1 at x = 252.
    return QRect(width() - side * (fromRight + 1), 0, side, side);
}

Caption::Box Caption::BoxAt(const QPoint& point) const
{
    int slot = 0;
    for (Box box : kBoxesFromRight) {
        if (!(box == Box::Close ? m_closeBox : m_minimiseBox))
            continue;
        // The slot advances only here, so without a close box the minimise box takes slot 0, at
        // the right edge.
        if (BoxRect(slot++).contains(point))
            return box;
    }
    return Box::None;
}

void Caption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    const QColor background = palette().color(QPalette::Window).darker(active ? kActiveShade : kInactiveShade);
    painter.fillRect(rect(), background);
    painter.setPen(palette().color(active ? QPalette::Active : QPalette::Inactive, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, window()->windowTitle());
    int slot = 0;
    for (Box box : kBoxesFromRight) {
        if (box == Box::Close ? m_closeBox : m_minimiseBox)
            PaintBox(painter, box, BoxRect(slot++), background);
    }
}

void Caption::PaintBox(QPainter& painter, Box box, const QRect& rect, const QColor& background)
{
    if (box == m_pressed && box == m_hovered)
        painter.fillRect(rect, background.darker(kPressedShade));
    else if (box == m_hovered)
        painter.fillRect(rect, background.darker(kHoveredShade));
    // The wider pen and the antialiasing stay within this box; the next one starts again from the
    // title's pen.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(painter.pen().color(), kMarkWidth));
    const QRectF mark = QRectF(rect).adjusted(kMarkInset, kMarkInset, -kMarkInset, -kMarkInset);
    if (box == Box::Close) {
        painter.drawLine(mark.topLeft(), mark.bottomRight());
        painter.drawLine(mark.topRight(), mark.bottomLeft());
    } else {
        painter.drawLine(mark.bottomLeft(), mark.bottomRight());
    }
    painter.restore();
}

void Caption::SetHovered(Box box)
{
    if (box != m_hovered) {
        m_hovered = box;
        update();
    }
}

// A press on a box acts at its release over the same box, as a window manager's box does; a
// press elsewhere lets the compositor move the window.
void Caption::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = BoxAt(event->position().toPoint());
    if (m_pressed != Box::None) {
        update();
        return;
    }
    if (QWindow* handle = window()->windowHandle())
        handle->startSystemMove();
}

void Caption::mouseMoveEvent(QMouseEvent* event)
{
    const Box under = BoxAt(event->position().toPoint());
    // While a box is held down only that box can light up: pressed on Close and dragged to
    // Minimise gives None, and back on Close gives Close again.
    SetHovered(m_pressed == Box::None || under == m_pressed ? under : Box::None);
}

void Caption::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cleared before the early return and before the window acts, so that no path leaves a box
    // looking pressed.
    const Box pressed = m_pressed;
    m_pressed = Box::None;
    update();
    if (pressed == Box::None || BoxAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == Box::Close)
        window()->close();
    else
        window()->showMinimized();
}

void Caption::leaveEvent(QEvent*) { SetHovered(Box::None); }
