// The slider's scroll notifications: live positions while the thumb is dragged, the release,
// the keys, and silence when the program moves it.
#include <gtest/gtest.h>

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "ControlHost.h"

namespace {

constexpr int kSlider = 1001;

// clang-format off
const DialogTemplate kTemplate{0, 0, 172, 93, DS_CHILD, "", "", 11,
    {{kSlider, ControlKind::Slider, "", 10, 10, 120, 18, CS_AUTOTICKS | CS_TICKSTOP | CS_TABSTOP}}};
// clang-format on

struct Slider : testing::Test {
    Slider()
    {
        slider = static_cast<CSliderCtrl*>(host.GetDlgItem(kSlider));
        slider->SetRange(20, 320);
        slider->SetTicFreq(20);
        slider->SetLineSize(5);
        // Set after the range, because a position is clamped into the range in force.
        slider->SetPos(160);
    }
    QSlider* Widget() const { return static_cast<QSlider*>(slider->GetWidget()); }
    // Asks the widget's style where it draws the handle, with an option filled from the widget's
    // present range, value and ticks. The drag must start on the handle, and its place depends on
    // the style and the value, so fixed pixels would not do.
    QPoint HandleCentre() const
    {
        QStyleOptionSlider option;
        option.initFrom(Widget());
        option.orientation = Qt::Horizontal;
        option.minimum = Widget()->minimum();
        option.maximum = Widget()->maximum();
        option.sliderPosition = option.sliderValue = Widget()->value();
        option.tickPosition = Widget()->tickPosition();
        option.tickInterval = Widget()->tickInterval();
        option.subControls = QStyle::SC_All;
        const QStyle* style = Widget()->style();
        return style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, Widget()).center();
    }
    ControlHost host{kTemplate};
    CSliderCtrl* slider;
};

TEST_F(Slider, DraggingReportsEveryMoveWithTheLivePositionThenTheRelease)
{
    EXPECT_TRUE(host.notifications.empty()) << "set-up by the program sends nothing";
    const QPoint start = HandleCentre();
    QTest::mousePress(Widget(), Qt::LeftButton, Qt::NoModifier, start);
    // Four moves, at 10, 20, 30 and 40 pixels. The release is at the last move's point, so it adds
    // no further tracking message: four tracks, one final position and one end make six.
    for (int dx = 10; dx <= 40; dx += 10)
        QTest::mouseMove(Widget(), start + QPoint(dx, 0));
    QTest::mouseRelease(Widget(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 0));

    ASSERT_EQ(host.notifications.size(), 6u);
    // The position set by the fixture, so the first move too must show real progress to the right.
    int previous = 160;
    for (int i = 0; i < 4; ++i) {
        const auto& n = host.notifications[i];
        EXPECT_EQ(n.message, WM_HSCROLL);
        EXPECT_EQ(n.code, TB_THUMBTRACK);
        EXPECT_EQ(n.from, slider);
        EXPECT_EQ(n.pos, n.sliderPos) << "the parent reads the position it is told";
        EXPECT_GT(n.pos, previous);
        previous = n.pos;
    }
    EXPECT_EQ(host.notifications[4].code, TB_THUMBPOSITION);
    EXPECT_EQ(host.notifications[4].pos, previous);
    EXPECT_EQ(host.notifications[5].code, TB_ENDTRACK);
    EXPECT_EQ(slider->GetPos(), previous);
}

TEST_F(Slider, ClickBesideTheThumbMovesByAPageAndEndsAtRelease)
{
    // Near the right end at the handle's height. The thumb stands at 160, close to the middle of
    // 20 to 320, so this point is on the groove beyond it.
    const QPoint besideThumb(Widget()->width() - 2, HandleCentre().y());
    QTest::mousePress(Widget(), Qt::LeftButton, Qt::NoModifier, besideThumb);
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].code, TB_PAGEDOWN);
    // The range spans 300, a fifth of that is 60, and 160 + 60 = 220.
    EXPECT_EQ(host.notifications[0].sliderPos, 220) << "a page is a fifth of the range";
    QTest::mouseRelease(Widget(), Qt::LeftButton, Qt::NoModifier, besideThumb);
    ASSERT_EQ(host.notifications.size(), 2u);
    EXPECT_EQ(host.notifications[1].code, TB_ENDTRACK);
}

TEST_F(Slider, KeysMoveByLineAndPageThenEndTheTrack)
{
    struct Case {
        Qt::Key key;
        UINT code;
        int expected;
    };
    // The cases share one slider and each starts where the last ended, so their order matters:
    // 160, 165, 160, 155, then a page of 60 to 215, then 20. Left at the minimum stays at 20 but
    // still notifies. Up counts as a line up, which lowers the position.
    const Case cases[] = {
        {Qt::Key_Right, TB_LINEDOWN, 165},    {Qt::Key_Left, TB_LINEUP, 160}, {Qt::Key_Up, TB_LINEUP, 155},
        {Qt::Key_PageDown, TB_PAGEDOWN, 215}, {Qt::Key_Home, TB_TOP, 20},     {Qt::Key_Left, TB_LINEUP, 20},
        {Qt::Key_End, TB_BOTTOM, 320},
    };
    for (const Case& c : cases) {
        // Leaves only this key's messages, so the indices below start at 0 for each case.
        host.notifications.clear();
        QTest::keyClick(Widget(), c.key);
        ASSERT_EQ(host.notifications.size(), 2u) << c.key;
        EXPECT_EQ(host.notifications[0].code, c.code) << c.key;
        EXPECT_EQ(host.notifications[0].sliderPos, c.expected) << c.key;
        EXPECT_EQ(host.notifications[1].code, TB_ENDTRACK) << c.key;
    }
}

TEST_F(Slider, ProgramSettingsAreKeptAndSendNothing)
{
    // The setter returns the size it replaces, here the 5 from the fixture.
    EXPECT_EQ(slider->SetLineSize(8), 5);
    EXPECT_EQ(slider->GetLineSize(), 8);
    EXPECT_EQ(slider->GetTicFreq(), 20);
    EXPECT_EQ(Widget()->tickPosition(), QSlider::TicksAbove);
    // The new range excludes the present 160, which makes the clamping visible.
    slider->SetRange(0, 127);
    EXPECT_EQ(slider->GetPos(), 127) << "the position is clamped into the new range";
    slider->SetPos(-5);
    EXPECT_EQ(slider->GetPos(), 0);
    EXPECT_TRUE(host.notifications.empty());
}

}  // namespace
