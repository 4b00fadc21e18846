// The letter keys: pedal, modulation, transposition, their status lines and the key labels, and
// the refresh that every full repaint runs through them.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QTest>
#include <string>
#include <vector>

#include "ViewHost.h"
#include "platform/backend/Surface.h"
#include "res/ResourceIds.h"
#include "tests/view/TextProbe.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSmudge = RGB(255, 0, 0);
constexpr int kStatusHeight = 12;
constexpr int kKeyLabelHeight = 10;

const QRect kPedalLine(5, 180, 55, 14);
const QRect kModulationLine(60, 180, 310, 14);

// The picture of the start-up view samples notes 60..81 from C major (see the sampling test's
// column 39), and two repaints at start-up leave the bounds exactly on them.
const char* const kStartUpLine = "Modulation -   ScaleH=81  ScaleL=60  Tranceposition=0   ";

class KeyCommands : public testing::Test {
protected:
    // Gives the first cells these notes, as sampled; the other cells keep theirs.
    void SetCells(const std::vector<int>& notes)
    {
        for (size_t i = 0; i < notes.size(); ++i) {
            v.m_anBaseCellNote[i] = notes[i];
            v.m_anCellNote[i] = notes[i];
        }
    }
    std::vector<int> Cells() const { return std::vector<int>(v.m_anCellNote, v.m_anCellNote + 80); }
    std::vector<int> BaseCells() const { return std::vector<int>(v.m_anBaseCellNote, v.m_anBaseCellNote + 80); }
    QImage Pixels(const QRect& area) const { return v.GetSurface()->Image().copy(area); }
    // The line's text, black on the view's ground, probed apart from the view's own text drawing.
    testing::AssertionResult Shows(const QRect& line, const char* text) const
    {
        return TextShownAt(*v.GetSurface(), line.left(), line.top(), text, kStatusHeight, kBlack, v.m_crBack);
    }
    void Smudge(const QRect& area)
    {
        CClientDC dc(&v);
        dc.FillSolidRect(area.left(), area.top(), area.width(), area.height(), kSmudge);
    }
    ViewHost host;
    CTovarinView& v = *host.view;
};

// Each case on a view of its own, fresh from start-up.
TEST(KeyFilter, OnlyKeyDownOfTheFiveLettersIsTaken)
{
    const struct {
        UINT message;
        WPARAM key;
        int repeats;  // auto-repeat sends the key-down again
        BOOL taken;
        int cutMs;
        int modulation;
        int transposeStep;
    } cases[] = {
        {WM_KEYDOWN, 'P', 1, TRUE, 40, 0, 0}, {WM_KEYDOWN, 'P', 2, TRUE, 0, 0, 0}, {WM_KEYDOWN, 'M', 1, TRUE, 0, 1, 0},
        {WM_KEYDOWN, 'M', 3, TRUE, 0, 3, 0},  {WM_KEYDOWN, 'B', 1, TRUE, 0, 3, 0}, {WM_KEYDOWN, 'U', 2, TRUE, 0, 0, 2},
        {WM_KEYDOWN, 'D', 1, TRUE, 0, 0, -1}, {WM_KEYUP, 'P', 1, FALSE, 0, 0, 0},  {WM_KEYDOWN, 'A', 1, FALSE, 0, 0, 0},
        {WM_KEYDOWN, 'p', 1, FALSE, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<char>(c.key) << " x" << c.repeats);
        ViewHost fresh;
        CTovarinView& view = *fresh.view;
        const int transpose = view.m_nTranspose;
        for (int r = 0; r < c.repeats; ++r) {
            MSG msg{nullptr, c.message, c.key, 0};
            EXPECT_EQ(view.PreTranslateMessage(&msg), c.taken);
        }
        EXPECT_EQ(view.m_nCutMs, c.cutMs);
        EXPECT_EQ(view.m_nModulation, c.modulation);
        // M and B restart the counter at -1, as the repaint before them did.
        EXPECT_EQ(view.m_nTranspose, transpose + c.transposeStep);
    }
}

// A key typed into the number box reaches the view first and goes no further; Shift changes
// nothing and auto-repeat is one more command.
TEST_F(KeyCommands, TypedKeysReachTheViewBeforeAnyControl)
{
    QWidget* edit = v.GetDlgItem(IDC_DATA_EDIT)->GetWidget();
    QTest::keyClick(edit, Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(v.m_nCutMs, 40);
    const int transpose = v.m_nTranspose;
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "u", true);
    QTest::keyPress(edit, Qt::Key_U);
    QApplication::sendEvent(edit, &repeat);
    EXPECT_EQ(v.m_nTranspose, transpose + 2);
    EXPECT_EQ(v.GetDlgItemText(IDC_DATA_EDIT), "40");
}

TEST_F(KeyCommands, PedalSwitchesAndEveryCommandShowsItsLine)
{
    ASSERT_TRUE(Shows(kPedalLine, "Pedal On  "));
    v.OnKeyCommand('P');
    EXPECT_EQ(v.m_nCutMs, 40);
    EXPECT_TRUE(Shows(kPedalLine, "Pedal Off  "));

    for (char key : {'M', 'B', 'U', 'D'}) {
        Smudge(kPedalLine);
        v.OnKeyCommand(key);
        EXPECT_TRUE(Shows(kPedalLine, "Pedal Off  ")) << key;
    }
    Smudge(kPedalLine);
    v.OnEnter();
    host.Paint();
    EXPECT_TRUE(Shows(kPedalLine, "Pedal Off  ")) << "repaint";

    // The cut length is taken from the tempo when the pedal goes off.
    v.m_nTempoMs = 110;
    v.OnKeyCommand('P');
    EXPECT_EQ(v.m_nCutMs, 0);
    EXPECT_TRUE(Shows(kPedalLine, "Pedal On  "));
    v.OnKeyCommand('P');
    EXPECT_EQ(v.m_nCutMs, 27);
}

TEST_F(KeyCommands, ModulationModesMoveTheirNotes)
{
    const struct {
        int startMode;
        char key;
        int mode;
        const char* name;
        std::vector<int> base;
        std::vector<int> played;
    } cases[] = {
        {0, 'M', 1, " ##", {60, 65, 64, 108, 55}, {61, 66, 64, 108, 55}},
        {0, 'B', 3, "###", {55, 48, 108, 64, 71}, {56, 49, 108, 64, 71}},
        {1, 'M', 2, " bb", {71, 64, 60, 65}, {70, 63, 60, 65}},
        {3, 'B', 2, " bb", {71, 64, 60, 55}, {70, 63, 60, 55}},
        {2, 'M', 3, "###", {108, 60, 65, 67}, {108, 61, 66, 68}},
        {3, 'M', 0, "-  ", {61, 66, 56}, {61, 66, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.startMode << " key " << c.key);
        SetCells(c.base);
        // Left over from an earlier step: dropped, since every mode starts from the base notes.
        v.m_anCellNote[0] += 5;
        v.m_nModulation = c.startMode;
        v.OnKeyCommand(c.key);
        EXPECT_EQ(v.m_nModulation, c.mode);
        EXPECT_EQ(v.m_nTranspose, -1);
        EXPECT_EQ(std::vector<int>(v.m_anCellNote, v.m_anCellNote + c.played.size()), c.played);
        EXPECT_EQ(std::vector<int>(v.m_anBaseCellNote, v.m_anBaseCellNote + c.base.size()), c.base);
        EXPECT_EQ(v.m_strStatus.Left(25), CString("Modulation ") + c.name + " ScaleH=81 ");
    }
}

// C major's keys hold 60 and 72 (keys 2 and 9) and 65 and 77 (keys 5 and 12).
TEST_F(KeyCommands, ModulatedKeysAreRelabelledAndRedrawn)
{
    const QRect key2(v.m_arcKey[2].left, v.m_arcKey[2].top, v.m_arcKey[2].Width(), v.m_arcKey[2].Height());
    // Anything on the key, not only a narrower old label, goes.
    Smudge(key2);
    v.OnKeyCommand('M');
    EXPECT_EQ(v.m_anKeyNote[2], 61);
    EXPECT_EQ(v.m_anBaseKeyNote[2], 60);
    EXPECT_EQ(v.m_astrKeyLabel[2], "#ﾄﾞ");
    EXPECT_EQ(v.m_astrKeyLabel[9], "#ﾄﾞ");
    EXPECT_EQ(v.m_astrKeyLabel[5], "#ﾌｧ");
    EXPECT_EQ(v.m_astrKeyLabel[12], "#ﾌｧ");
    EXPECT_EQ(v.m_astrKeyLabel[4], " ﾐ");

    // The key is cleared to white within its frame, and the new label drawn on white.
    const Surface& surface = *v.GetSurface();
    const CRect& key = v.m_arcKey[2];
    for (int y = key.top; y < key.bottom; ++y) {
        for (int x = key.left; x < key.right; ++x) {
            ASSERT_NE(surface.Pixel(x, y), kSmudge) << "at " << x << ", " << y;
        }
    }
    EXPECT_EQ(surface.Pixel(key.left, key.top), kBlack);
    EXPECT_EQ(surface.Pixel(key.right - 2, key.bottom - 2), kWhite);
    EXPECT_TRUE(TextShownAt(surface, key.left + 3, key.top + 3, "#ﾄﾞ", kKeyLabelHeight, kBlack, kWhite));
}

// Each command that changes the cells leaves the graph and the modulation line as drawing them
// afresh gives.
TEST_F(KeyCommands, CommandsRedrawTheGraphAndTheModulationLine)
{
    const QRect graph(v.m_rcGraph.left, v.m_rcGraph.top, v.m_rcGraph.Width(), v.m_rcGraph.Height());
    for (char key : {'U', 'D', 'M', 'B'}) {
        SCOPED_TRACE(key);
        const QImage before = Pixels(graph);
        Smudge(kModulationLine);
        v.OnKeyCommand(key);
        const QImage after = Pixels(graph);
        ASSERT_NE(after, before) << "the cells' graph should change";
        v.DrawScaleGraph();
        EXPECT_EQ(Pixels(graph), after);
        const std::string line = v.m_strStatus.str();
        EXPECT_TRUE(Shows(kModulationLine, line.c_str()));
    }
}

TEST_F(KeyCommands, ModulationAfterTranspositionReturnsToTheSampledNotes)
{
    SetCells({60, 65, 64});
    v.m_nScaleHigh = 90;
    v.m_nScaleLow = 40;
    for (int u = 0; u < 3; ++u) {
        v.OnKeyCommand('U');
    }
    EXPECT_EQ(v.m_anCellNote[1], 68);
    EXPECT_EQ(v.m_strStatus, "Modulation -   ScaleH=90  ScaleL=43  Tranceposition=3   ");
    v.OnKeyCommand('M');
    EXPECT_EQ(v.m_anCellNote[0], 61);
    EXPECT_EQ(v.m_anCellNote[1], 66);
    EXPECT_EQ(v.m_anCellNote[2], 64);
    EXPECT_EQ(v.m_strStatus, "Modulation  ## ScaleH=90  ScaleL=43  Tranceposition=0   ");
}

// At its bound a command is refused without a trace: no field changes and no pixel is drawn.
TEST_F(KeyCommands, TranspositionStopsAtItsBounds)
{
    const struct {
        char key;
        int scaleHigh;
        int scaleLow;
        int extremeCell;  // the highest cell for U, the lowest for D
        int reachedHigh;
        int reachedLow;
        int reachedCell;
    } cases[] = {
        {'U', 124, 60, 124, 125, 61, 125},
        {'D', 90, 3, 3, 89, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SetCells({c.extremeCell});
        v.m_nScaleHigh = c.scaleHigh;
        v.m_nScaleLow = c.scaleLow;
        v.OnKeyCommand(c.key);
        EXPECT_EQ(v.m_nScaleHigh, c.reachedHigh);
        EXPECT_EQ(v.m_nScaleLow, c.reachedLow);
        EXPECT_EQ(v.m_anCellNote[0], c.reachedCell);

        const std::vector<int> cells = Cells();
        const int transpose = v.m_nTranspose;
        v.m_strStatus = "unchanged";
        const QImage screen = v.GetSurface()->Image().copy();
        v.OnKeyCommand(c.key);
        EXPECT_EQ(Cells(), cells);
        EXPECT_EQ(v.m_nScaleHigh, c.reachedHigh);
        EXPECT_EQ(v.m_nScaleLow, c.reachedLow);
        EXPECT_EQ(v.m_nTranspose, transpose);
        EXPECT_EQ(v.m_strStatus, "unchanged");
        EXPECT_EQ(v.GetSurface()->Image(), screen);
    }
}

TEST_F(KeyCommands, StartUpShowsTheUnmodulatedLine)
{
    EXPECT_EQ(v.m_strStatus, kStartUpLine);
    EXPECT_EQ(v.m_nTranspose, -1);
    EXPECT_EQ(Cells(), BaseCells());
}

// What a step leaves on the view.
struct StepResult {
    int cellShift;  // played notes against the sampled ones
    int scaleHigh;
    int scaleLow;
    int transpose;
    const char* line;
};

void ExpectResult(const CTovarinView& v, const StepResult& r)
{
    for (int i = 0; i < 80; ++i) {
        ASSERT_EQ(v.m_anCellNote[i], v.m_anBaseCellNote[i] + r.cellShift) << i;
    }
    EXPECT_EQ(v.m_nScaleHigh, r.scaleHigh);
    EXPECT_EQ(v.m_nScaleLow, r.scaleLow);
    EXPECT_EQ(v.m_nTranspose, r.transpose);
    EXPECT_EQ(v.m_strStatus, r.line);
}

// The refresh of a repaint (U, then D) from the bounds it finds.
TEST_F(KeyCommands, RepaintRefreshFollowsTheBounds)
{
    const struct {
        const char* what;
        int scaleHigh;
        int scaleLow;
        StepResult result;
    } cases[] = {
        {"usual, range shrinking",
         100,
         20,
         {0, 99, 21, -1, "Modulation -   ScaleH=99  ScaleL=21  Tranceposition=0   "}},
        {"usual, range growing", 70, 70, {0, 81, 60, -1, kStartUpLine}},
        {"first after the initial update",
         2,
         125,
         {0, 81, 60, -2, "Modulation -   ScaleH=81  ScaleL=60  Tranceposition=-1  "}},
        {"U refused", 125, 70, {-1, 124, 59, -2, "Modulation -   ScaleH=124 ScaleL=59  Tranceposition=-1  "}},
        {"D refused", 90, 1, {1, 90, 2, 0, "Modulation -   ScaleH=90  ScaleL=2   Tranceposition=1   "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        v.m_nScaleHigh = c.scaleHigh;
        v.m_nScaleLow = c.scaleLow;
        v.OnEnter();
        host.Paint();
        ExpectResult(v, c.result);
    }
}

// The framework's new command runs the initial update again, which puts the bounds back at their
// start (high 2, low 125): its one repaint raises the cells by U without counting, and D before
// that repaint lowers the cells and the low bound without counting either.
TEST(KeyCommandsAfterInitialUpdate, TheFirstStepDoesNotCount)
{
    const struct {
        const char* what;
        void (*act)(ViewHost& host);
        StepResult result;
    } cases[] = {
        {"a repaint",
         [](ViewHost& host) {
             host.view->OnEnter();
             host.Paint();
         },
         {0, 81, 60, -2, "Modulation -   ScaleH=81  ScaleL=60  Tranceposition=-1  "}},
        {"D",
         [](ViewHost& host) { host.view->OnKeyCommand('D'); },
         {-1, 2, 59, 0, "Modulation -   ScaleH=2   ScaleL=59  Tranceposition=1   "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewHost host;
        CTovarinView& v = *host.view;
        v.OnInitialUpdate();
        c.act(host);
        ExpectResult(v, c.result);
    }
}

}  // namespace
