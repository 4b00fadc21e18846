#pragma once
// The title bar of a fixed-size window where the window system leaves it to the program (Qt's
// Wayland platform): the title, a close box and a minimise box where the window has them, and
// no maximise box, which Qt's own title bar there offers on every window.
#include <QWidget>

class Caption : public QWidget {
public:
    enum class Box { None, Minimise, Close };

    Caption(QWidget* window, bool closeBox, bool minimiseBox);

    // Whether windows get this caption rather than the window system's or Qt's own.
    static bool Needed();

    Box BoxAt(const QPoint& point) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The boxes from the right edge, each a square of the caption's height.
    QRect BoxRect(int fromRight) const;
    void PaintBox(QPainter& painter, Box box, const QRect& rect, const QColor& background);
    void SetHovered(Box box);

    bool m_closeBox;
    bool m_minimiseBox;
    Box m_pressed = Box::None;
    Box m_hovered = Box::None;
};
