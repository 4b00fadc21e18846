#include "platform/backend/DrawnPointer.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/backend/WndWidget.h"
#include "platform/framework/CursorImage.h"

namespace {

// The arrow, its tip at the top-left corner: 'X' black, 'o' white.
const PixelArt kArrow{
    12,
    19,
    {
        "X           ", "XX          ", "XoX         ", "XooX        ", "XoooX       ", "XooooX      ", "XoooooX     ",
        "XooooooX    ", "XoooooooX   ", "XooooooooX  ", "XoooooooooX ", "XooooooXXXXX", "XoooXooX    ", "XooX XooX   ",
        "XoX  XooX   ", "XX    XooX  ", "X     XooX  ", "       XooX ", "        XX  ",
    },
    {{'X', RGB(0, 0, 0)}, {'o', RGB(255, 255, 255)}},
};

// A move the program made itself may come back a pixel off once scaled to the screen and back.
constexpr int kOwnMoveSlack = 1;

const QImage& Arrow()
{
    static const QImage arrow = PixelArtImage(kArrow);
    return arrow;
}

bool Near(const QPoint& a, const QPoint& b) { return (a - b).manhattanLength() <= kOwnMoveSlack; }

// Watches the pointer: a move to neither a place the program put it nor where the user's
// pointer stood is the user's. The moves that Xwayland makes of the program's come late, after
// a blocking wait; and it tells again where the user's pointer stands when the window under it
// changes.
class PointerWatch : public QObject {
public:
    // From the first arrow until the user's move, also while the spot lies where no window of the
    // program shows (another program's window over it): the user's pointer has not moved then.
    bool drawing = false;
    // The window the arrow shows on, if any.
    QPointer<QWidget> widget;
    QPoint local;
    QPoint user;
    // Where the program has put the pointer since the arrow showed; the last is where it shows.
    std::vector<QPoint> put;

    bool Expected(const QPoint& at) const
    {
        return Near(at, user) || std::any_of(put.begin(), put.end(), [at](const QPoint& p) { return Near(at, p); });
    }

    void Repaint() const
    {
        if (widget)
            widget->update(QRect(local, Arrow().size()));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (drawing && event->type() == QEvent::MouseMove && object->isWindowType()) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (!Expected(at))
                DrawnPointer::Hide();
        }
        return false;
    }
};

PointerWatch* g_watch = nullptr;

// Made by the first arrow shown: until then no event passes through it, as where the pointer
// moves there is none.
PointerWatch* Watch()
{
    if (!g_watch && qApp) {
        g_watch = new PointerWatch;
        g_watch->setParent(qApp);
        qApp->installEventFilter(g_watch);
    }
    return g_watch;
}

}  // namespace

void DrawnPointer::Show(const QPoint& global, const QPoint& user)
{
    PointerWatch* watch = Watch();
    if (!watch)
        return;
    if (!watch->drawing) {
        watch->drawing = true;
        watch->user = user;
        watch->put.clear();
    }
    watch->Repaint();
    watch->widget = WndWidget::At(global);
    if (std::find(watch->put.begin(), watch->put.end(), global) == watch->put.end())
        watch->put.push_back(global);
    if (watch->widget) {
        watch->local = watch->widget->mapFromGlobal(global);
        watch->Repaint();
    }
}

void DrawnPointer::Hide()
{
    PointerWatch* watch = g_watch;
    if (!watch || !watch->drawing)
        return;
    watch->drawing = false;
    watch->Repaint();
    watch->widget = nullptr;
}

bool DrawnPointer::Drawing() { return g_watch && g_watch->drawing; }

void DrawnPointer::PaintOn(QWidget* widget, QPainter& painter)
{
    const PointerWatch* watch = g_watch;
    if (watch && watch->widget == widget)
        painter.drawImage(watch->local, Arrow());
}
