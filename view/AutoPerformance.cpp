// The automatic performance: a random walk over the strip with runs, figures and interludes,
// ended by a walk to the tonic and its chord; Ctrl stops it early. It runs inside the click
// handler and polls Ctrl; the pointer is moved to every note it plays.
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "core/DrawState.h"
#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "platform/backend/Translation.h"
#include "platform/framework/Services.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"
#include "view/Cursors.h"
#include "view/Interlude.h"

namespace {

constexpr int kStartPosition = 40;
constexpr int kTurnsUntilCount = 200;

constexpr int kInterludeDraws = 100;
constexpr int kInterludeDraw = 99;
constexpr int kJumpDraws = 32;
constexpr int kJumpOffset = 16;

constexpr int kJumpKeyRun = 8;
constexpr int kJumpRunUp = 5;
constexpr int kJumpRunDown = 6;
constexpr int kCellCountPerKey = kKeyWidth / kCellWidth;
constexpr int kKeyRunLength = 8;
constexpr int kCellRunLength = 20;
constexpr int kKeyRunsPerCycle = 3;  // up, up, down
constexpr int kKeyRunDown = 2;

// m_nMeter as the AUTO menu sets it, and the accent periods of "3/1" and "4/1".
constexpr int kMeter11 = 1;
constexpr int kMeter31 = 2;
constexpr int kMeter41 = 3;
constexpr int kAccentPeriod31 = 3;
constexpr int kAccentPeriod41 = 4;

constexpr int kNormalVelocity = 100;
constexpr int kAccentVelocity = 127;
constexpr int kEndingVelocity = 127;

// Row offsets from the strip's top: the middle of the cell row and of the key row.
constexpr int kCellRow = 10;
constexpr int kKeyRow = 30;
constexpr int kKeyPointX = 5;
constexpr int kCellPointX = 2;
constexpr int kInterludeDrop = 30;
constexpr int kBelowKeys = 5;

constexpr int kNoIndex = 100;
constexpr int kOneUnit = 1;

// A figure: six points around a cell, played three times, for jumps 13, 14 and 15.
constexpr int kFigureFrom = 21;
constexpr int kFigureTo = 59;
constexpr int kFigurePasses = 3;
constexpr int kFigurePoints = 6;
constexpr int kFigureStep = 2;  // cells between the notes of a figure
struct FigureShape {
    int jump;
    POINT offsets[kFigurePoints];  // from (L + 4 × position, T + 10)
};
constexpr FigureShape kFigures[] = {
    {13, {{2, 0}, {2, 5}, {5, 10}, {-5, 20}, {2, 10}, {2, 5}}},
    {14, {{2, 0}, {10, 5}, {10, 10}, {2, 20}, {-10, 10}, {-10, 5}}},
    {15, {{2, 0}, {-8, 5}, {-8, 10}, {2, 20}, {8, 10}, {8, 5}}},
};
// The figure's points 2, 3 and 4 play the key under the cell, the others the cell.
constexpr bool kFigurePlaysKey[kFigurePoints] = {false, false, true, true, true, false};

constexpr int kWalkCellCount = 8;
constexpr int kOctave = 12;
constexpr unsigned kFirstChordMs = 160;
constexpr unsigned kLastChordMs = 1000;
constexpr unsigned kClosingSilenceMs = 1000;

constexpr const char* kStopHint = QT_TRANSLATE_NOOP("View", "Stop [Ctrl] key");
constexpr const char* kStopHintCleared = "                   ";
constexpr const char* kNoteTail = "   ";

// The pointer is moved to every note played, as a hand would.
void MovePointerTo(CWnd& view, CPoint point)
{
    view.ClientToScreen(&point);
    SetCursorPos(point.x, point.y);
}

bool StopRequested() { return GetAsyncKeyState(VK_CONTROL) != 0; }

// One performance: the walk's state lives as long as the click handler.
class Performance {
public:
    explicit Performance(CTovarinView& view)
        : m_view(view), m_left(view.m_arcCell[0].left), m_top(view.m_arcCell[0].top),
          m_accentPeriod(view.m_nMeter == kMeter31 ? kAccentPeriod31 : kAccentPeriod41),
          // Ctrl down at the first turn leaves no note and no row yet: the walk then comes
          // from below the tonic (as after a note at or above it) on the cell row.
          m_latestNote(view.m_nFinalNote)
    {
    }

    void PlayTurns()
    {
        while (m_count < kTurnsUntilCount) {
            if (!PlayTurn())
                return;
        }
    }

    void PlayEnding();

private:
    // False when a stop request ends the turns.
    bool PlayTurn();
    void PlayKeyRun();
    void PlayCellRun(int step, int last);
    void PlayFigure(const FigureShape& shape);
    void PlayInterlude();
    void Play(int index, int note, CPoint point)
    {
        m_view.PlayAutoNote(index, m_velocity, note, kOneUnit, point);
        m_latestNote = note;
        m_latestPoint = point;
        ++m_count;
    }
    void PlayCell(int i) { Play(i, m_view.m_anCellNote[i], CellPoint(i)); }
    void PlayKey(int k) { Play(k, m_view.m_anKeyNote[k], KeyPoint(k)); }
    CPoint CellPoint(int i) const { return CPoint(m_left + kCellWidth * i + kCellPointX, m_top + m_row); }
    CPoint KeyPoint(int k) const { return CPoint(m_left + kKeyWidth * k + kKeyPointX, m_top + kKeyRow); }

    CTovarinView& m_view;
    const int m_left;
    const int m_top;
    const int m_accentPeriod;
    int m_position = kStartPosition;
    int m_count = 0;
    int m_keyRuns = 0;
    int m_velocity = kNormalVelocity;
    int m_row = kCellRow;
    int m_latestNote;
    CPoint m_latestPoint;
};

bool Performance::PlayTurn()
{
    Services& services = AfxServices();
    const bool interlude = services.Rand() % kInterludeDraws == kInterludeDraw;
    if (m_view.m_nMeter > kMeter11)
        m_velocity = m_count % m_accentPeriod == 0 ? kAccentVelocity : kNormalVelocity;
    if (StopRequested())
        return false;
    const int jump = services.Rand() % kJumpDraws - kJumpOffset;
    m_position += jump;
    if (m_position > kCellCount - 1 || m_position < 0)
        m_position = kStartPosition;
    m_row = kCellRow;

    const auto figure =
        std::find_if(std::begin(kFigures), std::end(kFigures), [jump](const FigureShape& f) { return f.jump == jump; });
    if (figure != std::end(kFigures) && m_position >= kFigureFrom && m_position <= kFigureTo) {
        PlayFigure(*figure);
    } else {
        if (jump == kJumpKeyRun)
            PlayKeyRun();
        else if (jump == kJumpRunUp)
            PlayCellRun(+1, std::min(m_position + kCellRunLength, kCellCount) - 1);
        else if (jump == kJumpRunDown)
            PlayCellRun(-1, std::max(m_position - kCellRunLength, 0));
        // After a key run the cell's note sounds with the pointer on the key row.
        if (StopRequested())
            return false;
        PlayCell(m_position);
    }
    if (interlude && m_count > 0)
        PlayInterlude();
    return true;
}

void Performance::PlayKeyRun()
{
    m_row = kKeyRow;
    const int first = m_position / kCellCountPerKey;
    if (m_keyRuns == kKeyRunDown) {
        for (int k = first; k >= std::max(first - kKeyRunLength, 0) && !StopRequested(); --k)
            PlayKey(k);
    } else {
        for (int k = first; k < std::min(first + kKeyRunLength, kKeyCount) && !StopRequested(); ++k)
            PlayKey(k);
    }
    m_keyRuns = (m_keyRuns + 1) % kKeyRunsPerCycle;
}

void Performance::PlayCellRun(int step, int last)
{
    for (int i = m_position; i != last + step && !StopRequested(); i += step)
        PlayCell(i);
}

void Performance::PlayFigure(const FigureShape& shape)
{
    const CPoint origin(m_left + kCellWidth * m_position, m_top + kCellRow);
    for (int pass = 0; pass < kFigurePasses; ++pass) {
        for (int m = 0; m < kFigurePoints && !StopRequested(); ++m) {
            const int i = m_position + kFigureStep * m;
            const CPoint point(origin.x + shape.offsets[m].x, origin.y + shape.offsets[m].y);
            const int key = i / kCellCountPerKey;
            if (kFigurePlaysKey[m])
                Play(key, m_view.m_anKeyNote[key], point);
            else
                Play(i, m_view.m_anCellNote[i], point);
        }
    }
}

// The phrase on one point below the latest, uncounted, with no status text and no Ctrl check.
void Performance::PlayInterlude()
{
    ShowCursor(IDC_OPEN_HAND_CURSOR);
    m_latestPoint.y += kInterludeDrop;
    for (int n = 0; n < m_view.m_nInterludeLen; ++n)
        m_view.PlayAutoNote(kNoIndex, m_velocity, m_view.m_anInterlude[n], kOneUnit, m_latestPoint);
    ShowCursor(IDC_HAND_CURSOR);
}

void Performance::PlayEnding()
{
    const int tonic = m_view.m_nFinalNote;
    const int step = m_latestNote >= tonic ? +1 : -1;
    int c = tonic - step * kWalkCellCount;
    for (; c != tonic && !StopRequested(); c += step) {
        MovePointerTo(m_view, CPoint(m_left + kCellWidth * c + kCellPointX, m_top + m_row));
        const int note = m_view.m_anCellNote[c];
        m_view.NoteOn(kEndingVelocity, note);
        Sleep(static_cast<unsigned>(m_view.m_nTempoMs));
        m_view.NoteOff(note);
    }

    // Once the walk is over the closing chord always sounds, whatever Ctrl does.
    ShowCursor(IDC_OPEN_HAND_CURSOR);
    MovePointerTo(m_view, CPoint(m_left + kCellWidth * c + kCellPointX, m_view.m_arcKey[0].bottom + kBelowKeys));
    for (const unsigned ms : {kFirstChordMs, kLastChordMs}) {
        m_view.NoteOn(kEndingVelocity, tonic);
        m_view.ChordNoteOn(tonic + kOctave);
        Sleep(ms);
        m_view.NoteOff(tonic);
        m_view.NoteOff(tonic + kOctave);
    }
    Sleep(kClosingSilenceMs);
    ShowArrow();
}

}  // namespace

void CTovarinView::PlayAutoNote(int nIndex, int nVelocity, int nNote, int nLength, CPoint point)
{
    MovePointerTo(*this, point);
    NoteOn(nVelocity, nNote);
    ChordNoteOn(nNote + m_nChordInterval);
    Sleep(static_cast<unsigned>(m_nTempoMs * nLength));
    NoteOff(nNote);
    NoteOff(nNote + m_nChordInterval);
    if (nIndex < kNoIndex) {
        m_strStatus.Format("No.%2d ", nIndex + 1);
        m_strStatus += NoteName(nNote) + kNoteTail;
        DrawStatusText(kStatusTextSize, kNoteStatusPos.x, kNoteStatusPos.y, m_strStatus);
    }
}

void CTovarinView::OnAuto()
{
    GetDlgItem(IDC_AUTO)->EnableWindow(FALSE);
    m_nDrawState = kDrawPlaying;
    const CString stopHint = Translated("View", kStopHint);
    DrawStatusText(kStatusTextSize, kStopHintPos.x, kStopHintPos.y, stopHint, TextRole::StopHint);
    {
        CInterlude interlude;
        m_nInterludeLen = interlude.GetPhrase(m_strScale, m_anInterlude);
    }
    Services& services = AfxServices();
    services.Srand(TakePerformanceSeed(static_cast<unsigned>(services.Time())));
    // A Ctrl press from before the click does not count.
    GetAsyncKeyState(VK_CONTROL);
    ShowCursor(IDC_HAND_CURSOR);

    Performance performance(*this);
    performance.PlayTurns();
    performance.PlayEnding();

    DrawStatusText(kStatusTextSize, kStopHintPos.x, kStopHintPos.y,
                   PaddedToCover(kStopHintCleared, stopHint));
    m_nDrawState = kDrawPlayed;
    GetDlgItem(IDC_AUTO)->EnableWindow(TRUE);
}

void CTovarinView::OnAuto11() { m_nMeter = kMeter11; }
void CTovarinView::OnAuto31() { m_nMeter = kMeter31; }
void CTovarinView::OnAuto41() { m_nMeter = kMeter41; }
void CTovarinView::OnUpdateAuto11(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nMeter == kMeter11); }
void CTovarinView::OnUpdateAuto31(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nMeter == kMeter31); }
void CTovarinView::OnUpdateAuto41(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nMeter == kMeter41); }
