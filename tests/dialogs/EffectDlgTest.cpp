// The effect dialog and its command: what it shows, what OK stores and sends, what Cancel keeps.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QLabel>
#include <QTest>
#include <map>

#include "DialogDriver.h"
#include "ViewHost.h"
#include "dialogs/EffectDlg.h"
#include "platform/backend/Surface.h"
#include "platform/framework/Resources.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "res/ResourceIds.h"

namespace {

// Opens the effect dialog through the view's ID_EFFECT command and compares its controls with the
// view's fields and the recorded MIDI events. A test may preset view fields, then acts on the
// dialog inside the callback it hands to Open, and checks the results mostly after closing. What
// the dialog shows is copied into locals, because the dialog is at hand only while the callback
// runs. The callback has to end the dialog by OK, Cancel or Escape, or the command would not
// return.
constexpr COLORREF kDialogColor = RGB(184, 192, 200);
constexpr COLORREF kStripColor = RGB(48, 112, 112);

// Positions and texts are kept side by side, so that a slider that moved without its text
// following can be told apart.
struct Shown {
    int reverb, modDepth, chorus;
    CString reverbText, modText, chorusText, interval;
};

class EffectTest : public testing::Test {
protected:
    // The host has to stand before the reference: members are initialised in the order of
    // declaration, and view is bound to what host has made.
    ViewHost host;
    CTovarinView& view = *host.view;

    // Events recorded while the host was built are dropped, so that counts and indexes in the
    // tests concern the dialog alone.
    void SetUp() override { host.midi->events.clear(); }

    void Open(const std::function<void(CEffectDlg&)>& act) { WhileOpen(host, ID_EFFECT, act); }
    // The braces fill Shown in the order of its fields, so a field added or moved there must be
    // added or moved here too.
    static Shown Read(CEffectDlg& dlg)
    {
        return {dlg.m_sliderReverb.GetPos(),       dlg.m_sliderModDepth.GetPos(),
                dlg.m_sliderChorus.GetPos(),       dlg.GetDlgItemText(IDC_REVERB_TEXT),
                dlg.GetDlgItemText(IDC_MOD_TEXT),  dlg.GetDlgItemText(IDC_CHORUS_TEXT),
                dlg.GetDlgItemText(IDC_CHORD_EDIT)};
    }
    static CSpinButtonCtrl& Spin(CEffectDlg& dlg)
    {
        // The cast is not checked at run time: the control with this id must be a CSpinButtonCtrl.
        return *static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_CHORD_SPIN));
    }
    // The key goes to the slider's own widget and takes its normal key handling, instead of the
    // position being set directly.
    static void Key(CSliderCtrl& slider, Qt::Key key) { QTest::keyClick(slider.GetWidget(), key); }
};

TEST_F(EffectTest, FirstOpeningShowsTheStartValuesOnItsOwnColours)
{
    Shown shown{};
    bool captionless = false;
    COLORREF strip = 0, body = 0, labelBack = 0;
    Open([&](CEffectDlg& dlg) {
        shown = Read(dlg);
        captionless = !(dlg.GetWidget()->windowFlags() & Qt::WindowTitleHint);
        // Rows 27 and 28 are the two sides of one edge: the strip's last row and the first row in
        // the dialog's colour.
        strip = dlg.GetSurface()->Pixel(2, 27);
        body = dlg.GetSurface()->Pixel(2, 28);
        // The colour is rebuilt with RGB because a COLORREF holds red in its lowest byte, while
        // Qt's packed colour holds blue there.
        const QColor c = dlg.GetWidget()->findChildren<QLabel*>().front()->palette().color(QPalette::Window);
        labelBack = RGB(c.red(), c.green(), c.blue());
        ClickButton(&dlg, IDCANCEL);
    });
    EXPECT_EQ(shown.reverb, 0);
    EXPECT_EQ(shown.modDepth, 0);
    EXPECT_EQ(shown.chorus, 0);
    EXPECT_EQ(shown.reverbText, "  0 ");
    EXPECT_EQ(shown.modText, "  0 ");
    EXPECT_EQ(shown.chorusText, "  0 ");
    EXPECT_EQ(shown.interval, "12");
    EXPECT_TRUE(captionless);
    EXPECT_EQ(strip, kStripColor);
    EXPECT_EQ(body, kDialogColor);
    EXPECT_EQ(labelBack, kDialogColor);
}

TEST_F(EffectTest, ValueTextsAreThreePlacesAndABlank)
{
    // One, three and two digits: 5 gets two blanks before it, 64 gets one and 127 none, and a
    // blank follows, so the texts are four characters long.
    view.m_nReverb = 5;
    view.m_nModDepth = 127;
    view.m_nChorus = 64;
    Shown shown{};
    Open([&](CEffectDlg& dlg) {
        shown = Read(dlg);
        ClickButton(&dlg, IDCANCEL);
    });
    EXPECT_EQ(shown.reverbText, "  5 ");
    EXPECT_EQ(shown.modText, "127 ");
    EXPECT_EQ(shown.chorusText, " 64 ");
}

TEST_F(EffectTest, OkSendsReverbModulationAndChorusInOrderEvenWhenNothingChanged)
{
    // Four different values, so that a mix-up between any two of them shows.
    view.m_nReverb = 10;
    view.m_nModDepth = 20;
    view.m_nChorus = 30;
    view.m_nChordInterval = 5;
    Open([](CEffectDlg& dlg) { ClickButton(&dlg, IDOK); });
    ASSERT_EQ(host.midi->events.size(), 3u);
    // 0xB0 is a control change on the first MIDI channel; controller 91 is the reverb depth, 1 the
    // modulation and 93 the chorus depth.
    const BYTE expected[3][3] = {{0xB0, 91, 10}, {0xB0, 1, 20}, {0xB0, 93, 30}};
    for (int i = 0; i < 3; ++i) {
        const auto& e = host.midi->events[i];
        // Widened to int, the three bytes are compared at once and a failure prints them as
        // numbers.
        EXPECT_EQ((std::vector<int>{e.status, e.data1, e.data2}),
                  (std::vector<int>{expected[i][0], expected[i][1], expected[i][2]}))
            << "message " << i;
    }
    EXPECT_EQ(view.m_nChordInterval, 5);
}

// An arrow key moves a slider by 8 and its text follows; the spin steps by 1 within 1..12.
TEST_F(EffectTest, MovedSlidersAndSpinAreStoredOnOk)
{
    Shown moved{};
    Open([&](CEffectDlg& dlg) {
        // From the start values 0, 0 and 12, Right takes the reverb to 8, End takes the chorus to
        // its maximum of 127, and two steps down take the interval to 10. The modulation is left
        // alone on purpose: it must stay 0.
        Key(dlg.m_sliderReverb, Qt::Key_Right);
        Key(dlg.m_sliderChorus, Qt::Key_End);
        Spin(dlg).Step(-1);
        Spin(dlg).Step(-1);
        moved = Read(dlg);
        ClickButton(&dlg, IDOK);
    });
    EXPECT_EQ(moved.reverbText, "  8 ");
    EXPECT_EQ(moved.chorusText, "127 ");
    EXPECT_EQ(moved.interval, "10");
    EXPECT_EQ(view.m_nReverb, 8);
    EXPECT_EQ(view.m_nModDepth, 0);
    EXPECT_EQ(view.m_nChorus, 127);
    EXPECT_EQ(view.m_nChordInterval, 10);
    // Three messages although only two sliders moved; the untouched modulation is the one at index
    // 1.
    ASSERT_EQ(host.midi->events.size(), 3u);
    EXPECT_EQ(host.midi->events[0].data2, 8);
    EXPECT_EQ(host.midi->events[2].data2, 127);
}

TEST_F(EffectTest, SpinStaysWithinOneToTwelve)
{
    int lower = 0, upper = 0;
    CString atTop, atBottom;
    Open([&](CEffectDlg& dlg) {
        Spin(dlg).GetRange(lower, upper);
        // The spin stands at 12 already, so this step must be held there and not wrap to 1.
        Spin(dlg).Step(+1);
        atTop = dlg.GetDlgItemText(IDC_CHORD_EDIT);
        // Eleven steps lead from 12 to 1, and the other nine push against the lower end. A spin
        // that wrapped would stop at 4 instead.
        for (int i = 0; i < 20; ++i)
            Spin(dlg).Step(-1);
        atBottom = dlg.GetDlgItemText(IDC_CHORD_EDIT);
        ClickButton(&dlg, IDOK);
    });
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 12);
    EXPECT_EQ(atTop, "12");
    EXPECT_EQ(atBottom, "1");
    EXPECT_EQ(view.m_nChordInterval, 1);
}

// A repaint while the dialog is open keeps what the user has moved.
TEST_F(EffectTest, RepaintKeepsUnconfirmedChanges)
{
    Shown shown{};
    Open([&](CEffectDlg& dlg) {
        Key(dlg.m_sliderModDepth, Qt::Key_Right);
        Spin(dlg).Step(-1);
        // Read must come after the paint, so the events are processed first. A paint that filled
        // the controls from the view again would bring back 0 and 12.
        dlg.Invalidate(TRUE);
        host.services.ProcessEvents();
        shown = Read(dlg);
        ClickButton(&dlg, IDCANCEL);
    });
    EXPECT_EQ(shown.modDepth, 8);
    EXPECT_EQ(shown.modText, "  8 ");
    EXPECT_EQ(shown.interval, "11");
}

// What a control draws other than the dialog's colour, which the texts stand on, as it is
// drawn: in the dialog's coordinates.
QRect RenderedInk(QWidget* control)
{
    // The widget is rendered as it looks now, and the rectangle grows around the pixels that
    // differ from the background. The alpha bits are set before comparing, because qRgb gives an
    // opaque colour.
    const QImage image = control->grab().toImage();
    const QRgb background = qRgb(GetRValue(kDialogColor), GetGValue(kDialogColor), GetBValue(kDialogColor));
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) != background)
                ink |= QRect(x, y, 1, 1);
    // The pixels were counted from the control's own corner; its position is added so that the ink
    // of two controls can be compared.
    return ink.translated(control->pos());
}

// The template's narrowest gap between a label and the control after it, "Accordo   +" and its box.
constexpr int kClearanceUnits = 2;

// A line of the dialog from left to right. The label is also the key by which its widget is found,
// so it must match the shown text to the blank, or labels.at throws.
struct Row {
    const char* label;
    int valueText;  // 0: none
    int next;
};

// Our face sets the labels wider than the face the template was laid out for; still, each
// label's ink keeps clear of its value's, and the value's or the label's of the next control,
// at every value.
TEST_F(EffectTest, TextsKeepClearOfTheirNeighboursAtEveryValue)
{
    const Row rows[] = {{"Reverb Depth", IDC_REVERB_TEXT, IDC_REVERB_SLIDER},
                        {"Modulation", IDC_MOD_TEXT, IDC_MOD_SLIDER},
                        {"Chorus", IDC_CHORUS_TEXT, IDC_CHORUS_SLIDER},
                        {"Accordo   +", 0, IDC_CHORD_EDIT}};
    // The gap is given in dialog units and converted for this template, so it is comparable with
    // the pixel positions below.
    const int clearance = DialogUnits::ForTemplate(AfxGetResources().dialogs.at(IDD_EFFECT)).ToPixelsX(kClearanceUnits);
    std::map<std::string, std::vector<int>> crowded;  // the values at which a text comes too close
    Open([&](CEffectDlg& dlg) {
        std::map<QString, QLabel*> labels;
        for (QLabel* label : dlg.GetWidget()->findChildren<QLabel*>())
            labels[label->text()] = label;
        for (int value = 0; value <= 127; ++value) {
            for (CSliderCtrl* slider : {&dlg.m_sliderReverb, &dlg.m_sliderModDepth, &dlg.m_sliderChorus}) {
                auto* thumb = static_cast<QAbstractSlider*>(slider->GetWidget());
                // Setting the position is not enough for a slider without tracking, nor for 0,
                // where the position does not change. The SliderMove action makes the position the
                // value and signals it as a user's move would.
                thumb->setSliderPosition(value);
                thumb->triggerAction(QAbstractSlider::SliderMove);
            }
            for (const Row& row : rows) {
                const QRect labelInk = RenderedInk(labels.at(row.label));
                QRect ink = labelInk;
                if (row.valueText) {
                    ink = RenderedInk(dlg.GetDlgItem(row.valueText)->GetWidget());
                    // right() is the last column with ink, so the difference is one more than the
                    // free columns. With a clearance of 3, a label ending at 50 and a value
                    // starting at 53 leave two columns and are crowded; from 54 on there are
                    // three.
                    if (ink.left() - labelInk.right() <= clearance)
                        crowded[std::string(row.label) + " and its value"].push_back(value);
                }
                // Measured to the next control's edge, not its ink. In a row without a value text,
                // ink is still that of the label.
                if (dlg.GetDlgItem(row.next)->GetWidget()->x() - ink.right() <= clearance)
                    crowded[std::string(row.label) + "'s row and the control after it"].push_back(value);
            }
        }
        ClickButton(&dlg, IDCANCEL);
    });
    // One failure for a pair of neighbours, with the count and the first value, instead of up to
    // 128 failures.
    for (const auto& [texts, values] : crowded)
        ADD_FAILURE() << texts << " at " << values.size() << " values from " << values.front();
}

TEST_F(EffectTest, CancelAfterMovingChangesAndSendsNothing)
{
    Open([&](CEffectDlg& dlg) {
        Key(dlg.m_sliderReverb, Qt::Key_Right);
        Key(dlg.m_sliderModDepth, Qt::Key_End);
        Spin(dlg).Step(-1);
        ClickButton(&dlg, IDCANCEL);
    });
    EXPECT_TRUE(host.midi->events.empty());
    EXPECT_EQ(view.m_nReverb, 0);
    EXPECT_EQ(view.m_nModDepth, 0);
    EXPECT_EQ(view.m_nChordInterval, 12);
    // The second opening shows whether the cancelled moves survived somewhere other than in the
    // view's fields. It is left by Escape, which must send nothing either.
    Shown again{};
    Open([&](CEffectDlg& dlg) {
        again = Read(dlg);
        QTest::keyClick(dlg.GetWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(again.reverbText, "  0 ");
    EXPECT_EQ(again.modText, "  0 ");
    EXPECT_EQ(again.interval, "12");
    EXPECT_TRUE(host.midi->events.empty());
}

}  // namespace
