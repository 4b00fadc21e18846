// The view's defaults, the reset command and the request for a full repaint.
#include <gtest/gtest.h>

#include <initializer_list>

#include "ViewHost.h"
#include "WindowlessView.h"
#include "platform/backend/Surface.h"
#include "res/ResourceIds.h"

namespace {

// A number the view holds and the one it should hold.
struct Value {
    const char* name;
    // Held as int, so counts, flags such as FALSE and pixel positions share one table; the
    // region's doubles and rectangles are compared outside it.
    int held;
    int expected;
};

// EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every wrong
// value. The name is streamed because all the values fail at the same source line.
void ExpectValues(std::initializer_list<Value> values)
{
    for (const Value& value : values)
        EXPECT_EQ(value.held, value.expected) << value.name;
}

// Shared by the construction test and the reset tests, so both are held to the same region. The
// doubles are compared exactly: a value that went through arithmetic and came out one rounding
// step away would fail.
void ExpectResetRegion(const CTovarinView& v)
{
    EXPECT_EQ(v.m_dSpan, 1.6);
    EXPECT_EQ(v.m_dCenterX, -0.7454285);
    EXPECT_EQ(v.m_dCenterY, 0.113009);
    // clang-format off
    ExpectValues({
        {"iterations",      v.m_nMaxIter,   500},
        {"half side",       v.m_nHalf,      40},
        {"image left",      v.m_nImageLeft, 20},
        {"image top",       v.m_nImageTop,  20},
    });
    // clang-format on
    EXPECT_EQ(v.m_rcImage, CRect(20, 20, 100, 100));
    // The zoom area goes 20 pixels beyond the image on each side: 20 - 20 = 0 and 100 + 20 = 120.
    EXPECT_EQ(v.m_rcZoomArea, CRect(0, 0, 120, 120));
}

// Each value set here differs from the one expected after a reset, so a reset that skips one of
// these fields fails a check.
void LeaveResetRegion(CTovarinView& v)
{
    v.m_dSpan = 0.01;
    v.m_nMaxIter = 100;
    v.m_dCenterX = 0.3;
    v.m_dCenterY = -0.5;
    v.m_nImageLeft = 7;
    v.m_rcImage = CRect();
    v.m_rcZoomArea = CRect();
    // Not covered by ExpectResetRegion, so callers check this flag themselves.
    v.m_bNoteHeld = TRUE;
}

TEST(ViewState, ConstructionNeedsNoWindow)
{
    WindowlessView host;
    const CTovarinView& v = *host.view;
    ExpectResetRegion(v);
    // clang-format off
    ExpectValues({
        {"colours",         v.m_nColors,    50},
        {"draw state",      v.m_nDrawState, 0},
        {"spin position",   v.m_nSpinPos,   0},
        {"note held",       v.m_bNoteHeld,  FALSE},
    });
    // clang-format on
}

// With the draw state 0 there is nothing to repaint yet: a request would even need the window.
TEST(ViewState, ResetBeforeFirstPaintOnlyRestoresTheRegion)
{
    WindowlessView host;
    CTovarinView& v = *host.view;
    LeaveResetRegion(v);
    v.OnResetView();
    ExpectResetRegion(v);
    EXPECT_FALSE(v.m_bNoteHeld);
    EXPECT_EQ(v.m_nDrawState, 0);
}

TEST(ViewState, InitialUpdateSetsControlsAndPlaySettings)
{
    // Passing false leaves out the first paint, which is why the draw state below is still 0.
    ViewHost host(false);
    const CTovarinView& v = *host.view;
    const CSliderCtrl& slider = v.m_sliderTempo;
    // The cast is unchecked, so the ID must belong to a spin control.
    auto* spin = static_cast<CSpinButtonCtrl*>(v.GetDlgItem(IDC_DATA_SPIN));
    int lower = 0;
    int upper = 0;
    spin->GetRange(lower, upper);
    // clang-format off
    ExpectValues({
        {"slider minimum",      slider.GetRangeMin(),   20},
        {"slider maximum",      slider.GetRangeMax(),   320},
        {"slider ticks",        slider.GetTicFreq(),    20},
        {"slider step",         slider.GetLineSize(),   5},
        {"slider position",     slider.GetPos(),        160},
        {"spin lower",          lower,                  1},
        {"spin upper",          upper,                  80},
        {"spin position",       spin->GetPos(),         40},
        {"tempo",               v.m_nTempoMs,           160},
        {"data column",         v.m_nDataCol,           40},
        {"pedal length",        v.m_nCutMs,             0},
        {"scale high",          v.m_nScaleHigh,         2},
        {"scale low",           v.m_nScaleLow,          125},
        {"modulation",          v.m_nModulation,        0},
        {"transpose",           v.m_nTranspose,         0},
        {"meter",               v.m_nMeter,             1},
        {"final note",          v.m_nFinalNote,         60},
        {"held chord note",     v.m_nHeldChordNote,     60},
        {"held note",           v.m_nHeldNote,          60},
        {"program",             v.m_nProgram,           0},
        {"voice",               v.m_nVoiceIndex,        0},
        {"reverb",              v.m_nReverb,            0},
        {"modulation depth",    v.m_nModDepth,          0},
        {"chorus",              v.m_nChorus,            0},
        {"chord interval",      v.m_nChordInterval,     12},
        {"draw state",          v.m_nDrawState,         0},
    });
    // clang-format on
    EXPECT_EQ(v.GetDlgItemText(IDC_DATA_EDIT), "40");
    EXPECT_EQ(v.m_rcGraph, CRect(185, 54, 345, 105));
}

TEST(ViewState, AfterStartUp)
{
    ViewHost host;
    const CTovarinView& v = *host.view;
    // The default host has already painted, which takes the draw state from 0 to 1.
    EXPECT_EQ(v.m_nDrawState, 1);
    EXPECT_EQ(v.m_strScale, "cscale");
    EXPECT_EQ(v.m_nFinalNote, 60);
    EXPECT_EQ(v.m_nTempoMs, 160);
    EXPECT_EQ(v.m_nDataCol, 40);
    EXPECT_TRUE(v.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
}

TEST(ViewState, ResetKeepsEverythingButTheRegionAndRepaints)
{
    ViewHost host;
    CTovarinView& v = *host.view;
    // Column and scale are set before the paint because painting samples the cell notes: data
    // column 12 takes grid column 11 through the scale in force.
    v.m_nDataCol = 12;
    v.OnScaleGyp();
    host.Paint();
    v.m_nTempoMs = 200;
    v.OnKeyCommand('P');
    // Must follow OnScaleGyp, since selecting a scale puts the modulation back to 0 and the check
    // below expects 1.
    v.OnKeyCommand('M');
    v.OnKeyCommand('U');
    v.m_nReverb = 30;
    v.m_nChordInterval = 7;
    v.m_nProgram = 5;
    // Read after the key commands, so the later checks compare the state just before and just
    // after the reset instead of fixed numbers.
    const int transpose = v.m_nTranspose;
    const int scaleHigh = v.m_nScaleHigh;
    const int cell0 = v.m_anCellNote[0];
    LeaveResetRegion(v);
    // As after an automatic performance: any state but 0 asks for the repaint.
    v.m_nDrawState = 2;
    // Disabled first, so finding it enabled afterwards proves that the reset did it.
    v.GetDlgItem(IDC_AUTO)->EnableWindow(FALSE);

    v.OnResetView();
    ExpectResetRegion(v);
    EXPECT_FALSE(v.m_bNoteHeld);
    EXPECT_EQ(v.m_nDrawState, 1);
    EXPECT_TRUE(v.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
    EXPECT_EQ(v.m_nDataCol, 12);
    EXPECT_EQ(v.m_strScale, "gyp");
    EXPECT_EQ(v.m_nTempoMs, 200);
    EXPECT_EQ(v.m_nCutMs, 50);
    EXPECT_EQ(v.m_nModulation, 1);
    EXPECT_EQ(v.m_nTranspose, transpose);
    EXPECT_EQ(v.m_nScaleHigh, scaleHigh);
    // The reset only requests sampling; the cell notes stay as they were until the next paint.
    EXPECT_EQ(v.m_anCellNote[0], cell0);
    EXPECT_EQ(v.m_nReverb, 30);
    EXPECT_EQ(v.m_nChordInterval, 7);
    EXPECT_EQ(v.m_nProgram, 5);

    // The repaint it asked for samples the initial picture again.
    v.m_anIndex[0][0] = -1;
    host.Paint();
    // The -1 lies outside the colour indices 0 to 49, so 47 can only come from new sampling. It is
    // 49 - 2, from an iteration count that leaves 2 when divided by 50.
    EXPECT_EQ(v.m_anIndex[0][0], 47);
}

// The request invalidates without erasing: a pixel that the full repaint does not cover stays.
TEST(ViewState, EnterAsksForFullRepaintWithoutErasing)
{
    ViewHost host;
    CTovarinView& v = *host.view;
    v.m_nDrawState = 2;
    v.GetDlgItem(IDC_AUTO)->EnableWindow(FALSE);
    constexpr COLORREF kMark = RGB(255, 0, 0);
    {
        CClientDC dc(&v);
        // The point lies outside what is painted: right of the image, which ends at x = 100, and
        // below the graph, which ends at y = 105.
        dc.SetPixel(250, 110, kMark);
    }
    v.m_anIndex[0][0] = -1;

    v.OnEnter();
    EXPECT_EQ(v.m_nDrawState, 1);
    EXPECT_TRUE(v.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
    host.Paint();
    // Shows that the full repaint really ran; without this, the mark could survive simply because
    // nothing was drawn.
    EXPECT_EQ(v.m_anIndex[0][0], 47);
    EXPECT_EQ(v.GetSurface()->Pixel(250, 110), kMark);
}

}  // namespace
