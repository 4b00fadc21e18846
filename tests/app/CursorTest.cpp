// The program's cursors by resource id, the standard arrow, and the counted wait cursor.
#include <QMenuBar>
#include <QToolBar>

#include "ShellFixture.h"
#include "platform/framework/CursorImage.h"
#include "res/ResourceIds.h"

namespace {

TEST_F(ShellTest, CursorsAreStablePerIdWithTheirHotSpots)
{
    TestApp app;
    HCURSOR hand = app.LoadCursor(IDC_HAND_CURSOR);
    HCURSOR open = app.LoadCursor(IDC_OPEN_HAND_CURSOR);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(hand, app.LoadCursor(IDC_HAND_CURSOR));
    EXPECT_NE(hand, open);
    EXPECT_EQ(QCursorFromHandle(hand).hotSpot(), QPoint(10, 3));
    EXPECT_EQ(QCursorFromHandle(open).hotSpot(), QPoint(13, 4));
    EXPECT_EQ(QCursorFromHandle(hand).pixmap().size(), QSize(32, 32));
    // The same cursor each time, which the window system makes once.
    EXPECT_EQ(QCursorFromHandle(hand), QCursorFromHandle(hand));
    EXPECT_EQ(app.LoadStandardCursor(IDC_ARROW)->standard, StandardCursor::Arrow);
    EXPECT_EQ(app.LoadCursor(999), nullptr);
}

// Both hot spots sit on the black outline of a fingertip.
TEST_F(ShellTest, HotSpotsAreOnTheFingertips)
{
    const auto& cursors = TovarinResources().cursors;
    for (UINT id : {IDC_HAND_CURSOR, IDC_OPEN_HAND_CURSOR}) {
        const CursorResource& c = cursors.at(id);
        EXPECT_EQ(c.image.rows[static_cast<size_t>(c.hotY)][static_cast<size_t>(c.hotX)], 'X') << id;
        EXPECT_EQ(c.image.rows[static_cast<size_t>(c.hotY - 1)][static_cast<size_t>(c.hotX)], '.') << id;
    }
}

TEST_F(ShellTest, WaitCursorNestsAndShowsOnceUntilTheLastRemoval)
{
    TestApp app;
    app.DoWaitCursor(1);
    app.DoWaitCursor(1);
    app.DoWaitCursor(-1);
    EXPECT_EQ(services.waitCursor.size(), 1u);
    app.DoWaitCursor(-1);
    app.DoWaitCursor(-1);
    ASSERT_EQ(services.waitCursor.size(), 2u);
    EXPECT_TRUE(services.waitCursor[0].second);
    EXPECT_FALSE(services.waitCursor[1].second);
}

// The view's shape, set by the real services with the pointer over the strip, holds over the view
// only: the toolbar and the menu bar above it keep their own arrow.
TEST_F(ShellTest, AShapeSetOverTheViewStaysOffTheToolbarAndTheMenuBar)
{
    Start();
    QWidget* view = View()->GetWidget();
    AfxSetServices(nullptr);
    QCursor::setPos(view->mapToGlobal(QPoint(69, 130)));
    SetCursor(app->LoadCursor(IDC_HAND_CURSOR));
    AfxSetServices(&services);
    EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
    for (QWidget* bar : {static_cast<QWidget*>(Window()->findChild<QToolBar*>()),
                         static_cast<QWidget*>(Window()->findChild<QMenuBar*>())}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor) << bar->metaObject()->className();
    }
}

}  // namespace
