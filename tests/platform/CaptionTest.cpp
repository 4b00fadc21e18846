// The program's own title bar: which boxes it has where, and what a click on each does.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/backend/Caption.h"

namespace {

// Counts each close request and refuses it, so the window stays open and a test can go on clicking
// after a close.
class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->ignore();
    }
};

struct Window {
    explicit Window(bool minimiseBox) : caption(new Caption(&window, true, minimiseBox))
    {
        window.resize(300, 200);
        caption->setGeometry(0, 0, window.width(), caption->sizeHint().height());
    }
    // The centre of the box that many boxes from the right edge.
    QPoint Box(int fromRight) const
    {
        // The boxes are squares with the caption's height as their side. With a caption 300 wide
        // and 20 high, slot 0 is centred at x 290 and slot 1 at x 270.
        const int side = caption->height();
        return {caption->width() - side * fromRight - side / 2, side / 2};
    }
    void Send(QEvent::Type type, QPoint at)
    {
        // The buttons held are those after the event, so a release reports none although it still
        // names the left button as its cause.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, caption->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(caption, &event);
    }
    void Click(QPoint press, QPoint release)
    {
        Send(QEvent::MouseButtonPress, press);
        Send(QEvent::MouseButtonRelease, release);
    }
    // Declared before caption because members are initialised in this order: the window must exist
    // when the Caption is made on it.
    CountingWindow window;
    Caption* caption;
};

TEST(CaptionTest, CloseBoxAtTheRightMinimiseBoxBesideItWhereWantedNeverAMaximiseBox)
{
    struct Case {
        bool minimiseBox;
        // What BoxAt must answer, by slot from the right.
        Caption::Box boxes[3];
    };
    const Case cases[] = {
        {false, {Caption::Box::Close, Caption::Box::None, Caption::Box::None}},
        {true, {Caption::Box::Close, Caption::Box::Minimise, Caption::Box::None}},
    };
    for (const Case& c : cases) {
        Window w(c.minimiseBox);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(w.caption->BoxAt(w.Box(slot)), c.boxes[slot]) << "minimise box " << c.minimiseBox << " slot " << slot;
    }
}

TEST(CaptionTest, ABoxActsWhenReleasedOverItself)
{
    Window w(true);
    // Neither half of a click may act alone: first a press on close is released elsewhere, then a
    // release on close follows a press on minimise.
    w.Click(w.Box(0), w.Box(2));
    w.Click(w.Box(1), w.Box(0));
    EXPECT_EQ(w.window.closes, 0);
    EXPECT_FALSE(w.window.isMinimized());

    w.Click(w.Box(0), w.Box(0));
    EXPECT_EQ(w.window.closes, 1);
    w.Click(w.Box(1), w.Box(1));
    EXPECT_TRUE(w.window.isMinimized());
}

}  // namespace
