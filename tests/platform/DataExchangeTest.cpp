// Data exchange: numbers and texts both ways, and binding members to the template's controls.
#include <gtest/gtest.h>

#include <QTest>

#include "ControlHost.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/SpinButtonCtrl.h"

namespace {

constexpr int kBox = 1004;
constexpr int kSpin = 1003;
constexpr int kSlider = 1001;

// clang-format off
const DialogTemplate kTemplate{0, 0, 172, 93, DS_CHILD, "", "", 11,
                               {{kSlider, ControlKind::Slider, "", 91, 10, 78, 18, CS_TABSTOP},
                                {kBox, ControlKind::Edit, "", 67, 1, 16, 9, CS_READONLY | CS_CENTER},
                                {kSpin, ControlKind::UpDown, "", 63, 12, 23, 10,
                                 CS_HORZ | CS_AUTOBUDDY | CS_SETBUDDYINT}}};
// clang-format on

TEST(DataExchange, NumbersAndTextsBothWays)
{
    ControlHost host(kTemplate);
    int number = 12;
    // FALSE writes members to the controls, TRUE reads the controls into the members.
    CDataExchange toControls(&host, FALSE);
    DDX_Text(&toControls, kBox, number);
    EXPECT_EQ(host.GetDlgItemText(kBox), "12");

    CDataExchange fromControls(&host, TRUE);
    struct Case {
        const char* text;
        int expected;
    };
    // The number carries over from case to case. Blanks around 7 are accepted; after -3 is read,
    // the last three texts are no whole numbers and must leave it at -3.
    const Case cases[] = {{"40", 40}, {" 7 ", 7}, {"-3", -3}, {"abc", -3}, {"", -3}, {"9x", -3}};
    for (const Case& c : cases) {
        host.SetDlgItemText(kBox, c.text);
        DDX_Text(&fromControls, kBox, number);
        EXPECT_EQ(number, c.expected) << '"' << c.text << '"';
    }

    // The double and the trailing blank must survive the round trip: texts are not trimmed as
    // numbers are.
    CString text = "Sleep  20 msec ";
    DDX_Text(&toControls, kBox, text);
    CString back;
    DDX_Text(&fromControls, kBox, back);
    EXPECT_EQ(back, "Sleep  20 msec ");
}

TEST(DataExchange, BoundMembersStandForTheirControls)
{
    ControlHost host(kTemplate, kBox);
    CSliderCtrl slider;
    CEdit box;
    CDataExchange dx(&host, FALSE);
    DDX_Control(&dx, kSlider, slider);
    DDX_Control(&dx, kBox, box);
    // Binding the same member a second time must change nothing, as a dialog's exchange may run
    // more than once.
    DDX_Control(&dx, kSlider, slider);
    EXPECT_EQ(host.GetDlgItem(kSlider), &slider);
    EXPECT_EQ(host.GetDlgItem(kBox), &box);

    slider.SetRange(20, 320);
    slider.SetPos(160);
    // One arrow key moves the slider from 160 to 161. The entry holds the position read during the
    // notification, so the slider must have moved before it notifies.
    QTest::keyClick(slider.GetWidget(), Qt::Key_Right);
    ASSERT_FALSE(host.notifications.empty());
    EXPECT_EQ(host.notifications[0].from, &slider);
    EXPECT_EQ(host.notifications[0].sliderPos, 161);

    auto* spin = static_cast<CSpinButtonCtrl*>(host.GetDlgItem(kSpin));
    // CS_AUTOBUDDY pairs the spin with the control before it in the template, the edit box. The
    // pairing must lead to the member bound since.
    EXPECT_EQ(spin->GetBuddy(), &box);
    spin->SetRange(1, 80);
    spin->SetPos(40);
    // CS_SETBUDDYINT has the spin write its position into the buddy as text.
    EXPECT_EQ(box.GetWindowText(), "40");
}

}  // namespace
