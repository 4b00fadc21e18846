#pragma once
// Where the window system does not let the program move the pointer (a Wayland compositor), the
// arrow is drawn instead on the window at the spot the pointer would have gone to, so that what
// the program shows by moving it (the automatic performance) still shows. The user's next real
// move takes it away.
#include <QPoint>

class QPainter;
class QWidget;

namespace DrawnPointer {

// Draws the arrow at a point of the screen, over the window of the program that lies there; the
// user's pointer stood at the other point before the program first moved it.
void Show(const QPoint& global, const QPoint& user);
// Takes it away.
void Hide();
// Whether the program draws the pointer: from the first arrow until it is taken away, wherever
// the arrow falls meanwhile.
bool Drawing();
// A paint of the widget draws the arrow last, where it shows on it.
void PaintOn(QWidget* widget, QPainter& painter);

}  // namespace DrawnPointer
