// The up-down control: the order of its notifications against the buddy's text, cancelling,
// the ends of the range, both forms, the arrow keys and the acceleration table.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "ControlHost.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "tests/support/TestServices.h"

namespace {

constexpr int kBox = 1004;
constexpr int kSpin = 1003;

// The edit is listed before the up-down control because Win32's automatic buddying picks the
// preceding control. The caller passes CS_HORZ for the horizontal form or 0 for the vertical one.
DialogTemplate SpinTemplate(DWORD spinStyle)
{
    // clang-format off
    return {0, 0, 100, 60, DS_CHILD, "", "", 11,
            {{kBox, ControlKind::Edit, "", 10, 10, 16, 9, CS_READONLY | CS_CENTER | CS_TABSTOP},
             {kSpin, ControlKind::UpDown, "", 10, 22, 23, 10,
              spinStyle | CS_AUTOBUDDY | CS_SETBUDDYINT | CS_ARROWKEYS}}};
    // clang-format on
}

struct SpinFixture : testing::Test {
    explicit SpinFixture(DWORD style = CS_HORZ) : host(SpinTemplate(style), kBox)
    {
        // Installed only once the host is built, and taken out again in the destructor body,
        // before the services member itself is destroyed.
        AfxSetServices(&services);
        spin = static_cast<CSpinButtonCtrl*>(host.GetDlgItem(kSpin));
        // The range goes first because SetPos clamps to it; 40 leaves room to step both ways.
        spin->SetRange(1, 80);
        spin->SetPos(40);
    }
    ~SpinFixture() override { AfxSetServices(nullptr); }
    // Declared before host, so it is built earlier and outlives the host's controls.
    TestServices services;
    ControlHost host;
    CSpinButtonCtrl* spin;
};

struct HorizontalSpin : SpinFixture {};

TEST_F(HorizontalSpin, NotifiesWhileTheBoxStillShowsTheOldNumberThenWritesAndScrolls)
{
    EXPECT_EQ(host.GetDlgItemText(kBox), "40");
    EXPECT_TRUE(host.notifications.empty()) << "SetPos sends nothing";

    // One step yields two entries: the request, carrying the old position and the signed change,
    // then the scroll message with the new position.
    spin->Step(+1);

    ASSERT_EQ(host.notifications.size(), 2u);
    const auto& delta = host.notifications[0];
    EXPECT_EQ(delta.message, WM_NOTIFY);
    EXPECT_EQ(delta.code, UDN_DELTAPOS);
    EXPECT_EQ(delta.from, spin);
    EXPECT_EQ(delta.pos, 40);
    EXPECT_EQ(delta.delta, +1);
    // The box text is the one recorded with each notification, so "40" here and "41" in the scroll
    // entry prove that the buddy is written between the two.
    EXPECT_EQ(delta.boxText, "40");
    const auto& scroll = host.notifications[1];
    EXPECT_EQ(scroll.message, WM_HSCROLL);
    EXPECT_EQ(scroll.code, SB_THUMBPOSITION);
    EXPECT_EQ(scroll.pos, 41);
    EXPECT_EQ(scroll.from, spin);
    EXPECT_EQ(scroll.boxText, "41");
    EXPECT_EQ(spin->GetPos(), 41);

    // These add entries 2 to 5: request from 41, scroll at 40, request from 40, scroll at 39.
    spin->Step(-1);
    spin->Step(-1);
    EXPECT_EQ(host.notifications[2].delta, -1);
    EXPECT_EQ(host.notifications[4].pos, 40) << "each step starts from the number shown";
    EXPECT_EQ(host.GetDlgItemText(kBox), "39");
}

TEST_F(HorizontalSpin, NonZeroResultCancelsTheStep)
{
    // The host answers UDN_DELTAPOS with this value; a single entry afterwards shows that a
    // refused step sends no scroll message either.
    host.deltaPosResult = 1;
    spin->Step(+1);
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].code, UDN_DELTAPOS);
    EXPECT_EQ(spin->GetPos(), 40);
    EXPECT_EQ(host.GetDlgItemText(kBox), "40");
}

TEST_F(HorizontalSpin, EndsOfTheRangeStillNotifyButTheNumberStays)
{
    struct Case {
        int start;
        int direction;
    };
    for (const Case c : {Case{80, +1}, Case{1, -1}}) {
        spin->SetPos(c.start);
        // Drops earlier entries so that indexes 0 and 1 belong to this step.
        host.notifications.clear();
        spin->Step(c.direction);
        ASSERT_EQ(host.notifications.size(), 2u) << c.start;
        EXPECT_EQ(host.notifications[0].pos, c.start);
        // The request carries the unclamped change: at 80 it still says +1, while the scroll that
        // follows reports 80 again.
        EXPECT_EQ(host.notifications[0].delta, c.direction);
        EXPECT_EQ(host.notifications[1].pos, c.start);
        EXPECT_EQ(host.GetDlgItemText(kBox), CString(std::to_string(c.start)));
    }
    // The loop's last case left the position at 1, which is what comes back here.
    EXPECT_EQ(spin->SetPos(500), 1) << "returns the previous position";
    EXPECT_EQ(spin->GetPos(), 80) << "SetPos clamps to the range";
}

TEST_F(HorizontalSpin, ArrowKeysInTheBuddyStepIt)
{
    // Keys go to the edit's widget, not the spin's, so this passes only if the buddy hands them
    // on: 40, 41, 40, 39.
    QWidget* box = host.GetDlgItem(kBox)->GetWidget();
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(spin->GetPos(), 41);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(spin->GetPos(), 39);
    EXPECT_EQ(host.GetDlgItemText(kBox), "39");
    EXPECT_EQ(spin->GetBuddy(), host.GetDlgItem(kBox));
}

struct VerticalSpin : SpinFixture {
    VerticalSpin() : SpinFixture(0) {}
    // Looks a button up by the direction it shows rather than by child order; null when there is
    // none, so callers check before use.
    QToolButton* Arrow(Qt::ArrowType type)
    {
        for (auto* arrow : spin->GetWidget()->findChildren<QToolButton*>()) {
            if (arrow->arrowType() == type)
                return arrow;
        }
        return nullptr;
    }
};

TEST_F(VerticalSpin, UpperArrowIncreasesAndSendsVerticalScroll)
{
    QToolButton* up = Arrow(Qt::UpArrow);
    QToolButton* down = Arrow(Qt::DownArrow);
    ASSERT_TRUE(up && down);
    // Widget y grows downwards, so the smaller top is the upper button.
    EXPECT_LT(up->geometry().top(), down->geometry().top());

    QTest::mouseClick(up, Qt::LeftButton);
    // A click is a press and a release, yet only one step's pair arrives: the release adds
    // nothing.
    ASSERT_EQ(host.notifications.size(), 2u);
    EXPECT_EQ(host.notifications[1].message, WM_VSCROLL);
    EXPECT_EQ(host.notifications[1].pos, 41);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(spin->GetPos(), 40);
}

TEST_F(VerticalSpin, HeldArrowStepsByTheAccelerationInForce)
{
    // Each entry is seconds held, then increment: by 1 from the start, by 5 from two seconds.
    const UDACCEL accel[] = {{0, 1}, {2, 5}};
    ASSERT_TRUE(spin->SetAccel(2, accel));
    QToolButton* up = Arrow(Qt::UpArrow);
    up->setAutoRepeat(false);  // its repeats run on real time and would mix in
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(spin->GetPos(), 41) << "the press steps at once by the first entry";
    // Stops one millisecond short of the two-second entry, so the next step still adds 1; the
    // single millisecond run after it reaches the limit and the step adds 5.
    services.RunFor(1999);
    spin->Step(+1);
    EXPECT_EQ(spin->GetPos(), 42);
    services.RunFor(1);
    spin->Step(+1);
    EXPECT_EQ(spin->GetPos(), 47) << "from two seconds of holding on";
    QTest::mouseRelease(up, Qt::LeftButton);
    spin->Step(+1);
    EXPECT_EQ(spin->GetPos(), 48) << "keys and released arrows step by the first entry";
}

TEST(AlignedSpin, SitsAtTheRightEdgeOfItsNarrowedBuddy)
{
    // clang-format off
    const DialogTemplate aligned{0, 0, 100, 60, DS_CHILD, "", "", 12,
                                 {{kBox, ControlKind::Edit, "", 53, 80, 18, 13, CS_READONLY | CS_BORDER},
                                  {kSpin, ControlKind::UpDown, "", 70, 79, 7, 14, CS_AUTOBUDDY | CS_ALIGNRIGHT}}};
    // clang-format on
    ControlHost host(aligned);
    const QRect box = host.GetDlgItem(kBox)->GetWidget()->geometry();
    const QRect spin = host.GetDlgItem(kSpin)->GetWidget()->geometry();
    const DialogUnits units = DialogUnits::ForTemplate(aligned);
    EXPECT_EQ(box.left(), units.ToPixelsX(53));
    // The buddy gives up the spin's 7 units out of its own 18, so the pair together covers the
    // width the template gave the edit alone.
    EXPECT_EQ(box.width() + spin.width(), units.ToPixelsX(18));
    EXPECT_EQ(spin.width(), units.ToPixelsX(7));
    // QRect::right() is left + width - 1, so adding 1 means the two touch without gap or overlap.
    EXPECT_EQ(spin.left(), box.right() + 1);
    // Top and height come from the buddy (80 and 13 units), not from the spin's own template entry
    // (79 and 14).
    EXPECT_EQ(spin.top(), box.top());
    EXPECT_EQ(spin.height(), box.height());
}

}  // namespace
