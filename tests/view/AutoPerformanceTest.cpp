// The automatic performance on the virtual clock with the recording device: scripted random
// draws reach each kind of turn; Ctrl, held or tapped, stops it where it should.
#include <gtest/gtest.h>

#include <QPushButton>
#include <initializer_list>
#include <limits>
#include <tuple>
#include <vector>

#include "TextProbe.h"
#include "ViewHost.h"
#include "platform/backend/Surface.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kStopColor = RGB(200, 100, 0);
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
constexpr int kTempo = 160;
constexpr int kCellRow = 10;
constexpr int kKeyRow = 30;

// One played note: where the pointer was put for it (client point), the note and its velocity.
struct Step {
    int x, y, note, velocity;
    bool operator==(const Step& o) const
    {
        return std::tie(x, y, note, velocity) == std::tie(o.x, o.y, o.note, o.velocity);
    }
};
std::ostream& operator<<(std::ostream& os, const Step& s)
{
    return os << "(" << s.x << ", " << s.y << ") note " << s.note << " velocity " << s.velocity;
}

// A turn's two draws: the interlude draw (99 plays one) and the jump (-16..15).
struct Turn {
    int draw;
    int jump;
};

// Figure points from (20 + 4 × position, 130), for jumps 13, 14 and 15; transcribed independently
// of the code's figure table.
using Shape = std::vector<POINT>;
const Shape kShape13 = {{2, 0}, {2, 5}, {5, 10}, {-5, 20}, {2, 10}, {2, 5}};
const Shape kShape14 = {{2, 0}, {10, 5}, {10, 10}, {2, 20}, {-10, 10}, {-10, 5}};
const Shape kShape15 = {{2, 0}, {-8, 5}, {-8, 10}, {2, 20}, {8, 10}, {8, 5}};

// A view fresh from start-up, with what scripts a performance and reads what it played.
class PerformanceBench {
public:
    ViewHost host;
    CTovarinView& view = *host.view;
    TestServices& services = host.services;
    const Surface& surface = *view.GetSurface();

    void Script(const std::vector<Turn>& turns)
    {
        for (const Turn& t : turns) {
            services.randoms.push_back(t.draw);
            services.randoms.push_back(t.jump + 16);
        }
    }
    // Ctrl goes down at that time and stays down.
    void HoldCtrlFrom(std::int64_t ms) { services.HoldKey(VK_CONTROL, ms, kForever); }
    // A press over before the next query: seen by one query at that time.
    void TapCtrlAt(std::int64_t ms) { services.HoldKey(VK_CONTROL, ms, ms); }

    void ClickAuto()
    {
        host.ClearRecords();
        start = services.NowMs();
        qobject_cast<QPushButton*>(view.GetDlgItem(IDC_AUTO)->GetWidget())->click();
    }

    // The pointer moves paired with the note-ons that have a pan message before them: every
    // note of the performance except the chord notes.
    std::vector<Step> Steps() const
    {
        CPoint origin(0, 0);
        view.ClientToScreen(&origin);
        std::vector<Step> notes;
        const auto& events = host.midi->events;
        for (size_t i = 1; i < events.size(); ++i) {
            if (events[i].status == 0x90 && events[i - 1].status == 0xB0)
                notes.push_back({0, 0, events[i].data1, events[i].data2});
        }
        std::vector<Step> steps;
        for (size_t i = 0; i < std::min(notes.size(), services.pointerMoves.size()); ++i) {
            const auto& move = services.pointerMoves[i];
            steps.push_back({move.x - origin.x, move.y - origin.y, notes[i].note, notes[i].velocity});
        }
        return steps;
    }

    Step Cell(int i, int row = kCellRow, int velocity = 100) const
    {
        return {22 + 4 * i, 120 + row, view.m_anCellNote[i], velocity};
    }
    Step Key(int k, int velocity = 100) const { return {25 + 20 * k, 150, view.m_anKeyNote[k], velocity}; }
    std::vector<Step> Cells(int from, int to, int row = kCellRow) const
    {
        std::vector<Step> steps;
        for (int i = from;; i += from < to ? 1 : -1) {
            steps.push_back(Cell(i, row));
            if (i == to)
                return steps;
        }
    }
    std::vector<Step> Keys(int from, int to) const
    {
        std::vector<Step> steps;
        for (int k = from;; k += from < to ? 1 : -1) {
            steps.push_back(Key(k));
            if (k == to)
                return steps;
        }
    }
    std::vector<Step> Figure(int position, const Shape& shape) const
    {
        std::vector<Step> steps;
        for (int pass = 0; pass < 3; ++pass) {
            for (int m = 0; m < 6; ++m) {
                const int i = position + 2 * m;
                const bool key = m >= 2 && m <= 4;
                steps.push_back({20 + 4 * position + shape[m].x, 130 + shape[m].y,
                                 key ? view.m_anKeyNote[i / 5] : view.m_anCellNote[i], 100});
            }
        }
        return steps;
    }
    std::vector<Step> Interlude(CPoint at, int velocity = 100) const
    {
        std::vector<Step> steps;
        for (int n = 0; n < view.m_nInterludeLen; ++n)
            steps.push_back({at.x, at.y, view.m_anInterlude[n], velocity});
        return steps;
    }
    static std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts)
    {
        std::vector<Step> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The first steps played; the rest (walk, closing) is checked where it matters.
    std::vector<Step> FirstSteps(size_t count) const
    {
        std::vector<Step> steps = Steps();
        steps.resize(std::min(steps.size(), count));
        return steps;
    }
    CPoint LastPointer() const
    {
        CPoint p(services.pointerMoves.back().x, services.pointerMoves.back().y);
        view.ScreenToClient(&p);
        return p;
    }
    void ExpectEndedWithButtonBack() const
    {
        EXPECT_TRUE(view.GetDlgItem(IDC_AUTO)->IsWindowEnabled());
        EXPECT_EQ(view.m_nDrawState, 2);
        // The stop hint is gone: 72 pixels wide in our face, 12 high.
        for (int y = 232; y < 244; ++y) {
            for (int x = 10; x < 82; ++x)
                ASSERT_EQ(surface.Pixel(x, y), view.m_crBack) << x << ", " << y;
        }
        ASSERT_FALSE(services.cursorChanges.empty());
        EXPECT_EQ(services.cursorChanges.back().cursor, *AfxGetApp()->LoadStandardCursor(IDC_ARROW));
    }
    // Stopped by Ctrl after those notes, with no walk: the closing chord's tonic below the keys,
    // the chord and the end.
    void ExpectStoppedAfter(const std::vector<Step>& played) const
    {
        const std::vector<Step> steps = Steps();
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(std::vector<Step>(steps.begin(), steps.end() - 1), played);
        EXPECT_EQ(LastPointer().y, 165);
        ExpectClosingChordLast();
        ExpectEndedWithButtonBack();
    }
    // The closing chord twice, its waits and the final silence end the recording.
    void ExpectClosingChordLast() const
    {
        const std::vector<unsigned>& s = services.sleeps;
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(std::vector<unsigned>(s.end() - 3, s.end()), (std::vector<unsigned>{160, 1000, 1000}));
        const auto& e = host.midi->events;
        ASSERT_GE(e.size(), 10u);
        const std::int64_t t = e[e.size() - 10].timeMs;
        using Event = std::tuple<std::int64_t, int, int, int>;
        std::vector<Event> closing;
        for (size_t i = e.size() - 10; i < e.size(); ++i)
            closing.emplace_back(e[i].timeMs - t, e[i].status, e[i].data1, e[i].data2);
        EXPECT_EQ(closing, (std::vector<Event>{{0, 0xB0, 10, 35},
                                               {0, 0x90, 60, 127},
                                               {0, 0x90, 72, 95},
                                               {160, 0x80, 60, 0},
                                               {160, 0x80, 72, 0},
                                               {160, 0xB0, 10, 35},
                                               {160, 0x90, 60, 127},
                                               {160, 0x90, 72, 95},
                                               {1160, 0x80, 60, 0},
                                               {1160, 0x80, 72, 0}}));
        EXPECT_EQ(services.NowMs(), t + 2160);
    }

    std::int64_t start = 0;
};

class AutoPerformanceTest : public testing::Test, public PerformanceBench {};

TEST_F(AutoPerformanceTest, KeyRunsGoUpUpDownAndEndOnTheirCellOnTheKeyRow)
{
    Script({{0, 8}, {0, 8}, {0, 12}, {0, 3}, {0, 8}, {0, 8}, {0, 12}, {0, 12}, {0, 7}, {0, 8}});
    HoldCtrlFrom(40 * kTempo);
    ClickAuto();
    // clang-format off
    EXPECT_EQ(FirstSteps(40), Join({Keys(9, 15), {Cell(48, kKeyRow)},    // 48: up from key 9
                                    Keys(11, 15), {Cell(56, kKeyRow)},   // 56: up again
                                    {Cell(68), Cell(71)},                //
                                    Keys(15, 7), {Cell(79, kKeyRow)},    // 79: down from key 15
                                    Keys(8, 15), {Cell(40, kKeyRow)},    // 87 becomes 40
                                    {Cell(52), Cell(64), Cell(71)},      //
                                    {Key(15), Cell(79, kKeyRow)}}));     // 79: up plays key 15 only
    ExpectEndedWithButtonBack();
    // clang-format on
}

TEST_F(AutoPerformanceTest, CellRunsStopAtTheEndsOfTheStrip)
{
    Script({{0, 12}, {0, 13}, {0, 5}, {0, -16}, {0, -16}, {0, -16}, {0, -16}, {0, -2}, {0, 6}, {0, -7}, {0, -10}});
    HoldCtrlFrom(32 * kTempo);
    ClickAuto();
    // clang-format off
    EXPECT_EQ(FirstSteps(32), Join({{Cell(52), Cell(65)},       // jump 13 outside 21..59: one note
                                    Cells(70, 79), {Cell(70)},  // run up from 70: 10 cells
                                    {Cell(54), Cell(38), Cell(22), Cell(6), Cell(4)},
                                    Cells(10, 0), {Cell(10)},   // run down from 10: 11 cells
                                    {Cell(3), Cell(40)}}));     // 3 - 10 becomes 40
}

// Jumps that land on the strip's last and first cells stay there; one past either end starts
// again from the middle.
TEST_F(AutoPerformanceTest, AJumpOnePastEitherEndStartsAgainFromTheMiddle)
{
    Script({{0, 12}, {0, 12}, {0, 12}, {0, 3}, {0, 1}, {0, -16}, {0, -16}, {0, -8}, {0, -1}});
    HoldCtrlFrom(9 * kTempo);
    ClickAuto();
    ExpectStoppedAfter({Cell(52), Cell(64), Cell(76), Cell(79), Cell(40),  // 80 becomes 40
                        Cell(24), Cell(8), Cell(0), Cell(40)});            // -1 becomes 40
}

TEST_F(AutoPerformanceTest, FiguresPlayTheirSixPointsThreeTimes)
{
    Script({{0, 3}, {0, 2}, {0, 14}, {0, -16}, {0, -16}, {0, -16}, {0, -4}, {0, 13}, {0, 15}, {0, 13}});
    // clang-format on
    HoldCtrlFrom(61 * kTempo);
    ClickAuto();
    const std::vector<Step> played = FirstSteps(61);
    // clang-format off
    EXPECT_EQ(played, Join({{Cell(43), Cell(45)}, Figure(59, kShape14),
                            {Cell(43), Cell(27), Cell(11), Cell(7), Cell(20)},  // 20: no figure
                            Figure(35, kShape15), Figure(48, kShape13)}));
    // clang-format on
    // At 59 (after the two single notes): cells 59, 61 and 69 and keys 12, 13 and 13.
    EXPECT_EQ(played[3].note, view.m_anCellNote[61]);
    EXPECT_EQ(played[4].note, view.m_anKeyNote[12]);
    EXPECT_EQ(played[6].note, view.m_anKeyNote[13]);
    EXPECT_EQ(played[7].note, view.m_anCellNote[69]);
}

TEST_F(AutoPerformanceTest, AnInterludePlaysBelowTheLatestPointAndLeavesTheStatusLine)
{
    view.OnCmdMsg(ID_AUTO_31, nullptr);  // the first turn's notes are accented, its interlude too
    Script({{99, 2}, {0, 1}});
    HoldCtrlFrom(34 * kTempo);
    const CursorHandle openHand = *AfxGetApp()->LoadCursor(IDC_OPEN_HAND_CURSOR);
    std::vector<CString> statusDuringInterlude;
    services.onSleep = [&](unsigned) {
        if (!services.cursorChanges.empty() && services.cursorChanges.back().cursor == openHand)
            statusDuringInterlude.push_back(view.m_strStatus);
    };
    ClickAuto();
    EXPECT_EQ(view.m_nInterludeLen, 32);  // C major after start-up
    EXPECT_EQ(FirstSteps(34), Join({{Cell(42, kCellRow, 127)}, Interlude({190, 160}, 127), {Cell(43)}}));
    const CString afterFirst = CString("No.43 ") + view.m_astrNoteName[view.m_anCellNote[42]] + "   ";
    ASSERT_GE(statusDuringInterlude.size(), 32u);
    statusDuringInterlude.resize(32);
    EXPECT_EQ(statusDuringInterlude, std::vector<CString>(32, afterFirst));
    const CString last = CString("No.44 ") + view.m_astrNoteName[view.m_anCellNote[43]] + "   ";
    EXPECT_EQ(view.m_strStatus, last);
    EXPECT_TRUE(TextShownAt(surface, 125, 106, last, 12, kBlack, view.m_crBack));
}

struct MeterCase {
    const char* name;
    UINT command;
    std::vector<int> turnVelocities;
};

void PrintTo(const MeterCase& c, std::ostream* os) { *os << c.name; }

class MeterTest : public AutoPerformanceTest, public testing::WithParamInterface<MeterCase> {};

TEST_P(MeterTest, AccentsTheTurnsThatBeginOnAMultipleOfItsPeriod)
{
    const MeterCase& c = GetParam();
    view.OnCmdMsg(c.command, nullptr);
    for (UINT item : {ID_AUTO_11, ID_AUTO_31, ID_AUTO_41}) {
        CCmdUI ui;
        view.OnCmdMsg(item, &ui);
        EXPECT_EQ(ui.m_nCheck, item == c.command ? 1 : 0) << item;
    }
    // A run of 20 and its note, then turns that begin at counts 21, 22, 23 and 24.
    Script({{0, 5}, {0, 1}, {0, 2}, {0, 2}, {0, 2}});
    HoldCtrlFrom(services.NowMs() + 25 * kTempo);
    ClickAuto();
    std::vector<int> velocities;
    for (const Step& s : FirstSteps(25))
        velocities.push_back(s.velocity);
    std::vector<int> expected(21, c.turnVelocities[0]);
    expected.insert(expected.end(), c.turnVelocities.begin() + 1, c.turnVelocities.end());
    EXPECT_EQ(velocities, expected);
}

INSTANTIATE_TEST_SUITE_P(Meters, MeterTest,
                         testing::Values(MeterCase{"Meter1of1", ID_AUTO_11, {100, 100, 100, 100, 100}},
                                         MeterCase{"Meter3of1", ID_AUTO_31, {127, 127, 100, 100, 127}},
                                         MeterCase{"Meter4of1", ID_AUTO_41, {127, 100, 100, 100, 127}}),
                         [](const testing::TestParamInfo<MeterCase>& info) { return info.param.name; });

TEST_F(AutoPerformanceTest, APerformanceCountsTwoHundredNotesWalksToTheTonicAndCloses)
{
    for (const std::int64_t seconds : {1000000, 1234567, 1700000000, 42}) {
        services.timeSeconds = seconds;
        bool playingState = true;
        services.onSleep = [&](unsigned) {
            playingState = playingState && view.m_nDrawState == 3 && !view.GetDlgItem(IDC_AUTO)->IsWindowEnabled() &&
                           TextShownAt(surface, 10, 232, "Stop [Ctrl] key", 12, kStopColor, view.m_crBack);
        };
        ClickAuto();
        EXPECT_TRUE(playingState);
        std::vector<Step> steps = Steps();
        ASSERT_GT(steps.size(), 209u);
        // The closing pointer below the keyboard at the tonic's cell, after a full walk.
        EXPECT_EQ(LastPointer(), CPoint(262, 165));
        EXPECT_EQ(steps.back(), (Step{262, 165, 60, 127}));
        steps.pop_back();
        const std::vector<Step> walk(steps.end() - 8, steps.end());
        steps.resize(steps.size() - 8);
        const int from = walk.front().x < walk.back().x ? 52 : 68;
        for (int n = 0; n < 8; ++n) {
            const int c = from < 60 ? from + n : from - n;
            EXPECT_EQ(walk[n].x, 22 + 4 * c) << seconds;
            EXPECT_EQ(walk[n].note, view.m_anCellNote[c]) << seconds;
            EXPECT_EQ(walk[n].velocity, 127) << seconds;
        }
        // Interludes stand out below the strip; every other note is counted.
        int counted = 0;
        for (size_t i = 0; i < steps.size();) {
            if (steps[i].y < 160) {
                ++counted;
                ++i;
                continue;
            }
            const std::vector<Step> phrase = Interlude({steps[i].x, steps[i].y}, steps[i].velocity);
            ASSERT_LE(i + phrase.size(), steps.size());
            EXPECT_EQ(std::vector<Step>(steps.begin() + i, steps.begin() + i + phrase.size()), phrase);
            EXPECT_GT(counted, 0);
            i += phrase.size();
        }
        EXPECT_GE(counted, 200) << seconds;
        EXPECT_LE(counted, 221) << seconds;
        ExpectClosingChordLast();
        ExpectEndedWithButtonBack();
    }
}

TEST_F(AutoPerformanceTest, TheWalkComesFromTheSideOfTheLatestNote)
{
    struct Case {
        int latestNote;
        int firstCell;
        int step;
    };
    for (const Case& c : {Case{72, 52, +1}, Case{55, 68, -1}}) {
        view.m_anCellNote[42] = c.latestNote;
        Script({{0, 2}});
        TapCtrlAt(services.NowMs() + kTempo);
        ClickAuto();
        std::vector<Step> expected = {Cell(42)};
        for (int n = 0; n < 8; ++n)
            expected.push_back(
                {22 + 4 * (c.firstCell + c.step * n), 130, view.m_anCellNote[c.firstCell + c.step * n], 127});
        expected.push_back({262, 165, 60, 127});
        EXPECT_EQ(Steps(), expected);
        EXPECT_EQ(std::vector<unsigned>(services.sleeps.begin(), services.sleeps.end() - 3),
                  std::vector<unsigned>(9, kTempo));
        ExpectClosingChordLast();
        // Each walk note stops before the next one starts.
        const auto& e = host.midi->events;
        EXPECT_EQ(e[7].status, 0x80);
        EXPECT_EQ(e[7].data1, view.m_anCellNote[c.firstCell]);
        EXPECT_EQ(e[7].timeMs, start + 2 * kTempo);
    }
}

// Ctrl pressed after the first turn's check stops the figure before its first note; the turn's
// interlude waits for a counted note and so never plays.
TEST_F(AutoPerformanceTest, CtrlBeforeTheFirstNoteOfAFigureLeavesNoInterlude)
{
    Script({{99, 14}});
    services.onRand = [this] {
        if (services.randoms.size() == 1)  // the jump's draw
            HoldCtrlFrom(services.NowMs());
    };
    ClickAuto();
    ExpectStoppedAfter({});
}

// Ctrl stops the performance where it falls, each time with the closing chord and no walk:
// held from the click, before the first note (the turn has drawn its interlude number only);
// held during a run, at once and without the turn's interlude; held during a figure, after its
// pass, but its interlude still plays; tapped, it cuts only the run it falls in.
TEST(CtrlStop, EndsThePerformanceWhereItFalls)
{
    const struct {
        const char* what;
        std::vector<Turn> turns;
        std::vector<std::int64_t> tapsAt;  // in tempo steps after the click
        std::int64_t heldFrom;
        std::vector<Step> (*played)(const PerformanceBench& p);
        size_t drawsLeft;
    } cases[] = {
        {"held at the click", {{5, -9}}, {}, 0, [](const PerformanceBench&) { return std::vector<Step>{}; }, 1},
        {"held during a run", {{99, 5}}, {}, 5, [](const PerformanceBench& p) { return p.Cells(45, 49); }, 0},
        {"held during a figure",
         {{99, 14}, {0, 1}},
         {},
         2,
         [](const PerformanceBench& p) {
             const std::vector<Step> figure = p.Figure(54, kShape14);
             return PerformanceBench::Join({{figure[0], figure[1]}, p.Interlude({246, 165})});
         },
         1},
        {"tapped during a run, then held",
         {{0, 5}, {0, 2}},
         {5},
         7,
         [](const PerformanceBench& p) {
             return PerformanceBench::Join({p.Cells(45, 49), {p.Cell(45), p.Cell(47)}});
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PerformanceBench p;
        p.Script(c.turns);
        for (const std::int64_t tap : c.tapsAt)
            p.TapCtrlAt(tap * kTempo);
        p.HoldCtrlFrom(c.heldFrom * kTempo);
        p.ClickAuto();
        p.ExpectStoppedAfter(c.played(p));
        EXPECT_EQ(p.services.randoms.size(), c.drawsLeft);
        // A tempo step after each note, and the closing chord's three waits.
        EXPECT_EQ(p.services.sleeps.size(), c.played(p).size() + 3);
    }
}

}  // namespace
