// The spin control that moves the data line and the tempo slider.
#include <gtest/gtest.h>

#include <QSlider>

#include "ViewHost.h"
#include "platform/backend/Surface.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "res/ResourceIds.h"

namespace {

// Drives the spin button and the tempo slider through their control objects, then reads back the
// view's fields, the dialog texts and the pixels of its surface. The helpers turn pixels into
// numbers, so a test can compare the drawn line and marker with the column held in the view. The
// host is declared first because the two references are bound from it, in declaration order.
class FormControlsTest : public testing::Test {
protected:
    ViewHost host;
    CTovarinView& view = *host.view;
    const Surface& surface = *view.GetSurface();

    CSpinButtonCtrl& Spin() { return *dynamic_cast<CSpinButtonCtrl*>(view.GetDlgItem(IDC_DATA_SPIN)); }
    CString Box() const { return view.GetDlgItemText(IDC_DATA_EDIT); }

    COLORREF PictureColor(int column, int row) const
    {
        const int c = view.m_anIndex[column][row];
        return RGB(view.m_anRed[c], view.m_anGreen[c], view.m_anBlue[c]);
    }
    // The one picture column that is shown inverted, or -1 when none or several are.
    int InvertedColumn() const
    {
        int found = -1;
        for (int k = 0; k < 80; ++k) {
            bool inverted = true;
            // A column counts only if all 80 pixels are the complement of their palette colour,
            // cut to 24 bits: RGB(0, 250, 255) must show as RGB(255, 5, 0). No colour equals its
            // own complement, so a normally drawn column fails at its first pixel.
            for (int m = 0; m < 80 && inverted; ++m)
                inverted = surface.Pixel(20 + k, 20 + m) == (~PictureColor(k, m) & 0xFFFFFF);
            if (inverted) {
                if (found >= 0)
                    return -1;
                found = k;
            }
        }
        return found;
    }
    // Left edge of the marker's pixels above the picture; every other pixel there is background.
    int MarkerLeft() const
    {
        int left = -1;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 120; ++x) {
                const COLORREF c = surface.Pixel(x, y);
                if (c == view.m_crBack)
                    continue;
                EXPECT_EQ(c, view.m_crMarker) << x << ", " << y;
                if (left < 0 || x < left)
                    left = x;
            }
        }
        return left;
    }
};

TEST_F(FormControlsTest, EachStepMovesLineAndMarkerToTheNumberShownBeforeItLessOne)
{
    ASSERT_EQ(Box(), "40");
    ASSERT_EQ(InvertedColumn(), 40);
    const int markerAt40 = MarkerLeft();
    const auto notes = std::vector<int>(view.m_anCellNote, view.m_anCellNote + 80);

    struct Step {
        int direction;
        const char* boxAfter;
        int column;
    };
    // The line follows the number shown before the step: from 40 a step up shows 41 but puts the
    // line on 40 - 1 = 39, and the step down from 42 shows 41 with the line on 41.
    for (const Step& step :
         {Step{+1, "41", 39}, Step{+1, "42", 40}, Step{-1, "41", 41}, Step{-1, "40", 40}, Step{-1, "39", 39}}) {
        Spin().Step(step.direction);
        EXPECT_EQ(Box(), step.boxAfter);
        EXPECT_EQ(view.m_nDataCol, step.column);
        EXPECT_EQ(InvertedColumn(), step.column);
        EXPECT_EQ(MarkerLeft(), markerAt40 + step.column - 40);
        EXPECT_TRUE(view.GetDlgItem(IDC_ENTER)->IsWindowEnabled());
        EXPECT_FALSE(view.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
    }
    // The line moves, the melody does not; the spin's own scroll message leaves the tempo.
    EXPECT_EQ(std::vector<int>(view.m_anCellNote, view.m_anCellNote + 80), notes);
    EXPECT_EQ(view.m_nTempoMs, 160);
    EXPECT_EQ(view.GetDlgItemText(IDC_TEMPO_TEXT), "Sleep 160 msec");
}

// The box stays within 1..80, so a step at either end keeps the line on the picture.
TEST_F(FormControlsTest, LineStaysOnThePictureAtTheEndsOfTheRange)
{
    const int markerAt40 = MarkerLeft();
    struct End {
        int direction;
        const char* box;
        int column;
    };
    for (const End& end : {End{-1, "1", 0}, End{+1, "80", 79}}) {
        // From 40 the lower end takes 39 steps and the upper end then 79, so the limit of 80 is
        // enough and only stops a box that never gets there.
        for (int i = 0; i < 80 && Box() != end.box; ++i)
            Spin().Step(end.direction);
        // One more step lets the line catch up: arriving at 1 from 2 leaves it on column 1, and
        // the step at the limit, with 1 shown before it, puts it on 0.
        Spin().Step(end.direction);
        EXPECT_EQ(Box(), end.box);
        EXPECT_EQ(view.m_nDataCol, end.column);
        EXPECT_EQ(InvertedColumn(), end.column);
        EXPECT_EQ(MarkerLeft(), markerAt40 + end.column - 40);
    }
}

TEST_F(FormControlsTest, EnterSamplesTheMovedColumn)
{
    Spin().Step(-1);
    Spin().Step(-1);
    ASSERT_EQ(view.m_nDataCol, 38);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ENTER, BN_CLICKED), 0);
    host.Paint();
    EXPECT_EQ(InvertedColumn(), 38);
    EXPECT_FALSE(view.GetDlgItem(IDC_ENTER)->IsWindowEnabled());
    EXPECT_TRUE(view.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
    // After two steps down the box shows 38 and the line stands on 38, yet the notes are taken
    // from index column 37, one to its left.
    const int scaleIndex = view.m_anIndex[37][5];
    EXPECT_EQ(view.m_anBaseCellNote[5], view.m_anScale[scaleIndex]);
}

TEST_F(FormControlsTest, DraggingTheSliderSetsTempoAndTextContinuously)
{
    auto* slider = qobject_cast<QSlider*>(view.m_sliderTempo.GetWidget());
    ASSERT_NE(slider, nullptr);
    // While the slider is down Qt reports each new position as a drag, so tempo and text must
    // follow before the release.
    slider->setSliderDown(true);
    struct Case {
        int pos;
        const char* text;
    };
    for (const Case& c : {Case{20, "Sleep  20 msec "}, Case{85, "Sleep  85 msec "}, Case{320, "Sleep 320 msec "}}) {
        slider->setSliderPosition(c.pos);
        EXPECT_EQ(view.m_nTempoMs, c.pos);
        EXPECT_EQ(view.GetDlgItemText(IDC_TEMPO_TEXT), c.text);
    }
    slider->setSliderDown(false);
    EXPECT_EQ(view.m_nTempoMs, 320);

    // A page step reports no position of its own: the tempo comes from the slider.
    slider->triggerAction(QAbstractSlider::SliderPageStepSub);
    ASSERT_LT(slider->value(), 320);
    EXPECT_EQ(view.m_nTempoMs, slider->value());
    CString text;
    text.Format("Sleep %3d msec ", slider->value());
    EXPECT_EQ(view.GetDlgItemText(IDC_TEMPO_TEXT), text);
    EXPECT_EQ(view.m_nCutMs, 0);
}

}  // namespace
