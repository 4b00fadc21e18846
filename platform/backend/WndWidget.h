#pragma once
// The Qt widget behind a window that paints: it copies the window's surface to the screen and
// turns Qt's input and window events into the window's messages.
#include <QWidget>
#include <functional>

#include "platform/framework/Geometry.h"

class CWnd;

class WndWidget : public QWidget {
public:
    explicit WndWidget(QWidget* parent = nullptr);

    // The innermost painting window of the program under a point of the screen (the view rather
    // than the frame around it, never a control); null where there is none.
    static WndWidget* At(const QPoint& global);

    // The surface changed there: the screen follows at the next paint of the widget. The
    // surface calls it only when its box of changes grows, as Qt's bookkeeping of a dirty region
    // costs far more than drawing a pixel.
    void MarkDirty(const RECT& r);
    // Asks the loop for the window's paint (WM_PAINT), once until it has run.
    void PostPaintRequest();
    // Delivers the message through the loop.
    void PostWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CWnd* Window() const;
    // Runs a posted paint or message now, or once no handler blocks.
    void Deliver(std::function<void()> call);
    void SendMouse(UINT message, QMouseEvent* event);
    QPoint PixelUnderPointer(const QPoint& rounded) const;
    void ComeBackWhenMinimised();
    bool m_comesBack = false;
};
