// The arrow drawn where the window system keeps the pointer: it stays through the moves the
// window system reports of the program's own and of the user's still pointer, and goes at the
// user's move.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "WindowingFixture.h"
#include "platform/backend/DrawnPointer.h"

namespace {

class DrawnPointerTest : public WindowingTest {
protected:
    void SetUp() override
    {
        WindowingTest::SetUp();
        Show(view);
    }
    void TearDown() override
    {
        DrawnPointer::Hide();
        WindowingTest::TearDown();
    }
    QPoint Global(int x, int y) const { return view.GetWidget()->mapToGlobal(QPoint(x, y)); }
    void MoveSeen(const QPoint& global)
    {
        QWindow* window = view.GetWidget()->windowHandle();
        QMouseEvent event(QEvent::MouseMove, window->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
    // The arrow's tip is black, the pixel inside it below white.
    bool ArrowAt(int x, int y)
    {
        const QImage shot = view.GetWidget()->grab().toImage();
        return shot.pixelColor(x, y) == Qt::black && shot.pixelColor(x + 1, y + 2) == Qt::white;
    }
    RecordingView view;
};

TEST_F(DrawnPointerTest, AnotherWindowOverTheSpotForgetsNeitherTheUsersPointerNorTheProgramsMoves)
{
    // The points lie on the view below its button; later moves carry no user's point, as the
    // services ask where it stands only for the first.
    const QPoint user = Global(5, 5);
    const QPoint first = Global(20, 60);
    DrawnPointer::Show(first, user);
    // Covered by another program's window, or off the program's: no window of it shows the arrow.
    const QPoint covered = view.GetWidget()->geometry().bottomRight() + QPoint(100, 100);
    DrawnPointer::Show(covered, QPoint());
    DrawnPointer::Show(Global(120, 60), QPoint());
    ASSERT_TRUE(ArrowAt(120, 60));
    // What the window system reports late or again: the program's earlier moves and where the
    // user's pointer stands, each maybe a pixel off.
    for (const QPoint& seen : {first, covered, user, user + QPoint(1, 0)}) {
        MoveSeen(seen);
        EXPECT_TRUE(DrawnPointer::Drawing()) << seen.x() << "," << seen.y();
    }
    EXPECT_TRUE(ArrowAt(120, 60));
    MoveSeen(Global(150, 80));
    EXPECT_FALSE(DrawnPointer::Drawing());
    EXPECT_FALSE(ArrowAt(120, 60));
}

}  // namespace
