// Playing by moving the mouse over the strip, on the virtual clock with the recording device.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "TextProbe.h"
#include "ViewHost.h"
#include "platform/backend/Surface.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"

namespace {

using Event = std::tuple<std::int64_t, int, int, int>;  // time, status, data 1, data 2

// Sends mouse moves to the view and compares MIDI messages, sleeps, cursor changes and pointer
// moves with their times on the virtual clock. With the pedal on, a move onto a cell or key sets
// the hand cursor, sleeps, switches off the note still held and only then plays the new one; timer
// 1 stops it a second later unless a move or a reset comes first. Sleeps advance the clock, so
// expected times are the start plus the waits.
constexpr COLORREF kBlack = RGB(0, 0, 0);

class PlayingTest : public testing::Test {
protected:
    ViewHost host;
    CTovarinView& view = *host.view;
    TestServices& services = host.services;
    const Surface& surface = *view.GetSurface();

    // Cells are 4 pixels wide and keys 20, both counted from x 20: x 69 is cell (69 - 20) / 4 = 12
    // and x 325 is key (325 - 20) / 20 = 15. The y value tells cells (120 to 139) from keys (140
    // to 159).
    void Move(int x, int y) { view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    std::vector<Event> Events() const
    {
        std::vector<Event> events;
        for (const auto& e : host.midi->events)
            events.emplace_back(e.timeMs, e.status, e.data1, e.data2);
        return events;
    }
    static CursorHandle Cursor(UINT id) { return *AfxGetApp()->LoadCursor(id); }
    static CursorHandle Arrow() { return *AfxGetApp()->LoadStandardCursor(IDC_ARROW); }
    bool StatusShows(const CString& text) const
    {
        return TextShownAt(surface, 125, 106, text, 12, kBlack, view.m_crBack);
    }
};

// The thirteenth cell at tempo 160 with the pedal on, and a second of rest after it.
TEST_F(PlayingTest, OneEventFromEndToEnd)
{
    Move(65, 130);  // cell 11 leaves its note sounding
    const int previous = view.m_anCellNote[11];
    const int note = view.m_anCellNote[12];
    host.ClearRecords();
    const std::int64_t t0 = services.NowMs();

    Move(69, 130);
    EXPECT_EQ(services.sleeps, std::vector<unsigned>{160});
    ASSERT_FALSE(services.cursorChanges.empty());
    EXPECT_EQ(services.cursorChanges.front().timeMs, t0);
    EXPECT_EQ(services.cursorChanges.front().cursor, Cursor(IDC_HAND_CURSOR));
    const std::int64_t played = t0 + 160;
    // All five messages carry the time after the wait. The held note and its octave go off first,
    // then controller 10, the pan, is set before the new pair sounds: 95 - note, so note 60 gives
    // 35, and notes above 95 are kept at 0. The note is struck at 127, its octave more softly at
    // 95.
    EXPECT_EQ(Events(), (std::vector<Event>{{played, 0x80, previous, 0},
                                            {played, 0x80, previous + 12, 0},
                                            {played, 0xB0, 10, std::max(0, 95 - note)},
                                            {played, 0x90, note, 127},
                                            {played, 0x90, note + 12, 95}}));
    EXPECT_TRUE(StatusShows(CString("No.13  ") + view.m_astrNoteName[note] + "    "));
    EXPECT_EQ(view.m_strStatus, CString("No.13  ") + view.m_astrNoteName[note] + "    ");
    EXPECT_TRUE(services.TimerRunning(&view, 1));
    EXPECT_TRUE(view.m_bNoteHeld);

    host.ClearRecords();
    const QImage before = surface.Image().copy();
    // One second brings the timer due. Both notes stop, the pointer is thrown to (180, 165), below
    // the strip's end at 160, and the open hand shows for 500 ms before the arrow returns.
    services.RunFor(1000);
    const std::int64_t stopped = played + 1000;
    EXPECT_EQ(Events(), (std::vector<Event>{{stopped, 0x80, note, 0}, {stopped, 0x80, note + 12, 0}}));
    CPoint thrown(180, 165);
    view.ClientToScreen(&thrown);
    ASSERT_EQ(services.pointerMoves.size(), 1u);
    EXPECT_EQ(services.pointerMoves[0].timeMs, stopped);
    EXPECT_EQ(CPoint(services.pointerMoves[0].x, services.pointerMoves[0].y), thrown);
    EXPECT_EQ(services.sleeps, std::vector<unsigned>{500});
    ASSERT_GE(services.cursorChanges.size(), 2u);
    EXPECT_EQ(services.cursorChanges[0].timeMs, stopped);
    EXPECT_EQ(services.cursorChanges[0].cursor, Cursor(IDC_OPEN_HAND_CURSOR));
    EXPECT_EQ(services.cursorChanges[1].timeMs, stopped + 500);
    EXPECT_EQ(services.cursorChanges[1].cursor, Arrow());
    // The thrown pointer's own move lands outside the strip: only the arrow again.
    for (size_t i = 2; i < services.cursorChanges.size(); ++i)
        EXPECT_EQ(services.cursorChanges[i].cursor, Arrow());
    EXPECT_FALSE(services.TimerRunning(&view, 1));
    EXPECT_FALSE(view.m_bNoteHeld);
    // Stopping by the timer leaves the status line as it is, so the whole image must be unchanged.
    EXPECT_EQ(surface.Image(), before);
}

// Nothing remembers the cell played last: each move in it plays it again.
TEST_F(PlayingTest, EveryMoveInsideOneCellReplaysItsNote)
{
    Move(69, 125);
    const int note = view.m_anCellNote[12];
    host.ClearRecords();
    const std::int64_t played = services.NowMs() + 160;
    // This is still cell 12, which covers x 68 to 71, so the note is switched off and then struck
    // again.
    Move(70, 135);
    EXPECT_EQ(Events(), (std::vector<Event>{{played, 0x80, note, 0},
                                            {played, 0x80, note + 12, 0},
                                            {played, 0xB0, 10, std::max(0, 95 - note)},
                                            {played, 0x90, note, 127},
                                            {played, 0x90, note + 12, 95}}));
}

// Reset within the second, then a move back into the strip: the move kills the timer, so the
// reset itself stops what sounds, and every note played is switched off in the end.
TEST_F(PlayingTest, ResetStopsAHeldNoteBeforeTheNextMoveKillsTheTimer)
{
    host.ClearRecords();
    Move(69, 130);
    const int note = view.m_anCellNote[12];
    // Marks where the reset's messages begin; the records are not cleared here because the count
    // below also needs the note-ons of the first move.
    const size_t played = host.midi->events.size();
    const std::int64_t reset = services.NowMs();
    view.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RESET_VIEW, 0));
    EXPECT_FALSE(view.m_bNoteHeld);
    const std::vector<Event> events = Events();
    EXPECT_EQ(std::vector<Event>(events.begin() + static_cast<std::ptrdiff_t>(played), events.end()),
              (std::vector<Event>{{reset, 0x80, note, 0}, {reset, 0x80, note + 12, 0}}));

    host.Paint();
    Move(73, 130);
    services.RunFor(1000);
    // Counts each note's ons less its offs. An off for a note that is not sounding is ignored,
    // since a count below 0 would hide a later note that stays on.
    std::map<int, int> sounding;
    for (const auto& [time, status, data1, data2] : Events()) {
        if (status == 0x90)
            ++sounding[data1];
        else if (status == 0x80 && sounding[data1] > 0)
            --sounding[data1];
    }
    for (const auto& [key, count] : sounding)
        EXPECT_EQ(count, 0) << "note " << key << " left sounding";

    host.ClearRecords();
    view.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RESET_VIEW, 0));
    EXPECT_TRUE(Events().empty()) << "a reset with nothing held sends nothing";
}

TEST_F(PlayingTest, PedalOffPlaysShortNotesAfterTheShortenedWait)
{
    view.OnKeyCommand('P');
    ASSERT_EQ(view.m_nCutMs, 40);
    const int note = view.m_anCellNote[12];
    host.ClearRecords();
    const std::int64_t t0 = services.NowMs();
    Move(69, 130);
    // With the pedal off the wait is the tempo less the pedal length, 160 - 40 = 120, and the note
    // then sounds for 20 before its own off. It has no octave and no pan message, and nothing
    // stays held, so no timer runs.
    EXPECT_EQ(services.sleeps, (std::vector<unsigned>{120, 20}));
    EXPECT_EQ(Events(), (std::vector<Event>{{t0 + 120, 0x90, note, 127}, {t0 + 140, 0x80, note, 127}}));
    EXPECT_TRUE(StatusShows(CString("No.13  ") + view.m_astrNoteName[note] + "    "));
    EXPECT_FALSE(view.m_bNoteHeld);
    EXPECT_FALSE(services.TimerRunning(&view, 1));
}

// A pedal length fixed at a high tempo can exceed a lower tempo set later.
TEST_F(PlayingTest, NoWaitWhenThePedalLengthExceedsTheTempo)
{
    // 20 - 80 is negative and would become an enormous number as an unsigned sleep. The wait must
    // be left out, so only the 20 of the note itself remains.
    view.m_nCutMs = 80;
    view.m_nTempoMs = 20;
    host.ClearRecords();
    Move(69, 130);
    EXPECT_EQ(services.sleeps, std::vector<unsigned>{20});
}

TEST_F(PlayingTest, LeavingTheStripStopsAHeldNoteOnly)
{
    Move(69, 130);
    const int note = view.m_anCellNote[12];
    host.ClearRecords();
    const std::int64_t t0 = services.NowMs();
    Move(69, 170);
    // Outside the strip there is nothing to play and so no wait: both offs carry the time of the
    // move itself.
    EXPECT_TRUE(services.sleeps.empty());
    EXPECT_EQ(Events(), (std::vector<Event>{{t0, 0x80, note, 0}, {t0, 0x80, note + 12, 0}}));
    EXPECT_TRUE(StatusShows("-------- "));
    EXPECT_FALSE(view.m_bNoteHeld);
    EXPECT_FALSE(services.TimerRunning(&view, 1));
    ASSERT_EQ(services.cursorChanges.size(), 1u);
    EXPECT_EQ(services.cursorChanges[0].cursor, Arrow());

    host.ClearRecords();
    const QImage before = surface.Image().copy();
    Move(60, 200);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(surface.Image(), before);
    ASSERT_EQ(services.cursorChanges.size(), 1u);
    EXPECT_EQ(services.cursorChanges[0].cursor, Arrow());
}

TEST_F(PlayingTest, KeyWithAChordIntervalOfSeven)
{
    // The interval takes the place of the octave: the second note is note + 7, and its off must
    // use the same distance or that note would go on sounding.
    view.m_nChordInterval = 7;
    const int note = view.m_anKeyNote[15];
    host.ClearRecords();
    const std::int64_t played = services.NowMs() + 160;
    Move(325, 150);
    EXPECT_EQ(Events(), (std::vector<Event>{{played, 0xB0, 10, std::max(0, 95 - note)},
                                            {played, 0x90, note, 127},
                                            {played, 0x90, note + 7, 95}}));
    EXPECT_TRUE(StatusShows(CString("No.16 ") + view.m_astrKeyLabel[15] + "    "));

    host.midi->events.clear();
    // The clock still stands at the time of the note, since leaving the strip does not sleep;
    // hence the offs carry the same time.
    Move(325, 170);
    EXPECT_EQ(Events(), (std::vector<Event>{{played, 0x80, note, 0}, {played, 0x80, note + 7, 0}}));
}

}  // namespace
