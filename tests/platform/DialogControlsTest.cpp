// Controls made from templates: the form's six at their dialog-unit rectangles in template
// order, push buttons and EnableWindow, label texts and mnemonics, icons, and parent colours.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ControlHost.h"
#include "platform/framework/Controls.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "res/ResourceIds.h"
#include "res/TovarinResources.h"

namespace {

// Looked up anew at each call, so it depends on the program's resources being the ones set at that
// moment.
const DialogTemplate& Form() { return AfxGetResources().dialogs.at(IDD_TOVARIN_FORM); }

TEST(FormControls, SitAtTheirDialogUnitRectanglesInTemplateOrder)
{
    ControlHost host(Form());
    // Dialog units follow the template's font, so the expected pixels are worked out from the same
    // template instead of being written as fixed numbers.
    const DialogUnits units = DialogUnits::ForTemplate(Form());
    // Collects the tab stops in template order while the rectangles are checked; the loop at the
    // end compares them with Qt's focus chain.
    std::vector<QWidget*> focusOrder;
    for (const DialogItem& item : Form().items) {
        CWnd* control = host.GetDlgItem(item.id);
        ASSERT_NE(control, nullptr) << item.id;
        QRect expected(units.ToPixelsX(item.x), units.ToPixelsY(item.y), units.ToPixelsX(item.cx),
                       units.ToPixelsY(item.cy));
        // A label is never shorter than a line of its text.
        if (item.kind == ControlKind::Static)
            expected.setHeight(std::max(expected.height(), control->GetWidget()->fontMetrics().height()));
        EXPECT_EQ(control->GetWidget()->geometry(), expected) << item.id;
        EXPECT_EQ(control->GetWidget()->font().family(), "IPAPGothic") << item.id;
        if (item.style & CS_TABSTOP)
            focusOrder.push_back(control->GetWidget());
    }
    EXPECT_NE(dynamic_cast<CSpinButtonCtrl*>(host.GetDlgItem(IDC_DATA_SPIN)), nullptr);
    EXPECT_NE(dynamic_cast<CSliderCtrl*>(host.GetDlgItem(IDC_TEMPO_SLIDER)), nullptr);
    EXPECT_EQ(host.GetDlgItemText(IDC_TEMPO_TEXT), "Sleep 160 msec");
    EXPECT_EQ(host.GetDlgItemText(IDC_ENTER), "Enter");
    // Tab goes through the tab stops in template order.
    for (size_t i = 0; i + 1 < focusOrder.size(); ++i) {
        // Qt's chain also holds widgets that take no focus, such as labels. They are passed over
        // until the next one that Tab could reach.
        QWidget* next = focusOrder[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, focusOrder[i + 1]) << i;
    }
}

TEST(FormControls, ButtonClickSendsItsIdAndControlUnlessDisabled)
{
    ControlHost host(Form());
    CWnd* enter = host.GetDlgItem(IDC_ENTER);
    QTest::mouseClick(enter->GetWidget(), Qt::LeftButton);
    // An assertion that ends the test, because the lines below read the first entry and there
    // would be none to read if the click sent nothing.
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0].message, WM_COMMAND);
    EXPECT_EQ(host.notifications[0].code, BN_CLICKED);
    EXPECT_EQ(host.notifications[0].pos, static_cast<int>(IDC_ENTER));
    EXPECT_EQ(host.notifications[0].from, enter);

    // The count stays at 1 for the click on the disabled button and reaches 2 with the one after
    // enabling, so the lost click is not delivered late.
    enter->EnableWindow(FALSE);
    EXPECT_FALSE(enter->IsWindowEnabled());
    QTest::mouseClick(enter->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(host.notifications.size(), 1u);
    enter->EnableWindow(TRUE);
    QTest::mouseClick(enter->GetWidget(), Qt::LeftButton);
    EXPECT_EQ(host.notifications.size(), 2u);
}

TEST(StaticText, AmpersandMarksAMnemonicUnlessNoPrefix)
{
    // clang-format off
    const DialogTemplate labels{0, 0, 100, 40, DS_CHILD, "", "", 9,
                                {{1, ControlKind::Static, "", 0, 0, 80, 8, 0},
                                 {2, ControlKind::Static, "", 0, 10, 80, 8, CS_NOPREFIX | CS_CENTER}}};
    // clang-format on
    ControlHost host(labels);
    // The text given, then what label 1 shows, then what label 2 shows with CS_NOPREFIX.
    struct Case {
        const char* text;
        const char* shown;
        const char* shownNoPrefix;
    };
    // A single ampersand disappears and a double one shows as one, but with CS_NOPREFIX both stay
    // as written. The Japanese text has no ampersand and must come through unchanged in both
    // labels, which also tests the UTF-8 conversion.
    for (const Case c : {Case{"&Tovarin", "Tovarin", "&Tovarin"}, Case{"R && B", "R & B", "R && B"},
                         Case{"効果ダイアログ", "効果ダイアログ", "効果ダイアログ"}}) {
        host.SetDlgItemText(1, c.text);
        host.SetDlgItemText(2, c.text);
        EXPECT_EQ(host.GetDlgItemText(1), c.text) << "the text is kept as given";
        EXPECT_EQ(static_cast<QLabel*>(host.GetDlgItem(1)->GetWidget())->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(static_cast<QLabel*>(host.GetDlgItem(2)->GetWidget())->text(), QString::fromUtf8(c.shownNoPrefix));
    }
    // The alignment may carry a vertical flag too, so the horizontal bit is picked out instead of
    // comparing the whole value.
    EXPECT_TRUE(static_cast<QLabel*>(host.GetDlgItem(2)->GetWidget())->alignment() & Qt::AlignHCenter);
}

// Label 1 has a button on its row; labels 2 (left) and 3 (centred) have the row to themselves.
TEST(StaticText, ALeftLabelItsTextOverflowsTakesTheFreeRoomToItsRightAsNeeded)
{
    // clang-format off
    const DialogTemplate labels{0, 0, 100, 40, DS_CHILD, "", "", 9,
                                {{1, ControlKind::Static, "", 0, 0, 20, 8, 0},
                                 {4, ControlKind::PushButton, "OK", 30, 0, 20, 8, 0},
                                 {2, ControlKind::Static, "", 0, 10, 20, 8, 0},
                                 {3, ControlKind::Static, "", 0, 20, 20, 8, CS_CENTER}}};
    // clang-format on
    ControlHost host(labels);
    // Measured while the labels are still empty, so this is the width the template's 20 units give
    // before a text has widened anything.
    const int layoutWidth = host.GetDlgItem(2)->GetWidget()->width();
    // Label 1 starts at x 0, so the button's left edge is also the greatest width the label can
    // have without running under it.
    const int buttonLeft = host.GetDlgItem(4)->GetWidget()->x();
    struct Case {
        int id;
        const char* text;
        int expectedWidth;  // 0: as wide as the text
    };
    // The order matters for label 2: the long text widens it first, then "ab" must bring it back
    // to its layout width. Label 3 is centred and keeps its width however long its text is.
    const Case cases[] = {
        {1, "a text far too long for twenty units", buttonLeft},
        {2, "a text far too long for twenty units", 0},
        {2, "ab", layoutWidth},
        {3, "a text far too long for twenty units", layoutWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.SetDlgItemText(c.id, c.text);
        const QWidget* label = host.GetDlgItem(c.id)->GetWidget();
        // For an expected width of 0 the size hint is asked here, after the text is set, because
        // it depends on the text.
        EXPECT_EQ(label->width(), c.expectedWidth ? c.expectedWidth : label->sizeHint().width()) << c.id;
    }
}

TEST(StaticText, IconShowsItsPixelArtAtItsOwnSize)
{
    Resources resources;
    // One character stands for one pixel. The rows "ab" and "b." give red and blue above, then
    // blue and a pixel whose character has no colour in the list.
    resources.icons[7] = PixelArt{2, 2, {"ab", "b."}, {{'a', RGB(255, 0, 0)}, {'b', RGB(0, 0, 255)}}};
    // Set before the host is made, because its constructor creates the controls. The icon item's
    // text "7" refers to the icon stored under 7.
    AfxSetResources(&resources);
    // clang-format off
    const DialogTemplate about{0, 0, 100, 40, DS_MODALFRAME, "", "", 9,
                               {{5, ControlKind::Icon, "7", 15, 13, 20, 21, 0}}};
    // clang-format on
    ControlHost host(about);
    const QLabel* icon = static_cast<QLabel*>(host.GetDlgItem(5)->GetWidget());
    // The template's 20 by 21 units give way to the art's 2 by 2 pixels.
    EXPECT_EQ(icon->size(), QSize(2, 2));
    const QImage image = icon->pixmap().toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << "characters without a colour are transparent";
    // The resources set above are local to this test, so the program's own are put back before it
    // ends. The checks above are all EXPECTs, which go on after a failure, so this line is still
    // reached.
    AfxSetResources(&TovarinResources());
}

TEST(ControlColours, StaticsAndReadOnlyEditsTakeTheParentsAnswer)
{
    // clang-format off
    const DialogTemplate effect{0, 0, 158, 121, DS_MODALFRAME, "", "", 12,
                                {{1009, ControlKind::Static, "64", 60, 32, 14, 8, CS_CENTER},
                                 {1004, ControlKind::Edit, "", 53, 80, 18, 13, CS_READONLY | CS_BORDER},
                                 {1, ControlKind::DefPushButton, "OK", 102, 104, 25, 12, CS_TABSTOP}}};
    // clang-format on
    const QColor dialogColour(184, 192, 200);
    ControlHost host(effect);
    // The host's constructor has already shown the window, when no colour was set. The controls
    // therefore need the hide and show below to get this one.
    host.staticColor = RGB(184, 192, 200);
    // The colours are asked for again whenever the window is shown.
    host.GetWidget()->hide();
    host.GetWidget()->show();
    EXPECT_EQ(host.GetDlgItem(1009)->GetWidget()->palette().color(QPalette::Window), dialogColour);
    // Qt paints a child's own Window colour only when the child fills its background; the palette
    // alone would leave the label looking as before.
    EXPECT_TRUE(host.GetDlgItem(1009)->GetWidget()->autoFillBackground());
    // An edit box paints its field with the Base colour, so the answer has to arrive there and not
    // in Window.
    EXPECT_EQ(host.GetDlgItem(1004)->GetWidget()->palette().color(QPalette::Base), dialogColour);
    // The host gives its colour to controls that ask with CTLCOLOR_STATIC. A read-only edit does
    // so like a label, but a push button does not.
    EXPECT_NE(host.GetDlgItem(1)->GetWidget()->palette().color(QPalette::Button), dialogColour);
    EXPECT_TRUE(static_cast<QPushButton*>(host.GetDlgItem(1)->GetWidget())->isDefault());
}

}  // namespace
