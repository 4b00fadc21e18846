// The program's cursors by resource id, the standard arrow, and the counted wait cursor.
#include "ShellFixture.h"
#include "platform/CursorImage.h"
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

}  // namespace
