// Playing by moving the mouse over the strip of cells and keys, with no button pressed.
#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "platform/framework/Services.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"
#include "view/Cursors.h"
#include "view/ZoomBand.h"

namespace {

// The view's one timer stops a sustained note after a second without a move.
constexpr UINT_PTR kHoldTimer = 1;
constexpr UINT kHoldMs = 1000;
constexpr unsigned kOpenHandMs = 500;
constexpr int kVelocity = 127;
// The timer throws the pointer this far below the strip's middle.
constexpr int kThrowBelow = 5;

constexpr const char* kNameTail = "    ";
constexpr const char* kLeftStrip = "-------- ";

// Names the note in the status line and sounds it: a 20 ms blip with the pedal off, otherwise
// sustained with its chord note until the next move or the timer.
void Play(CTovarinView& view, const CString& status, int note)
{
    view.m_strStatus = status;
    view.DrawStatusText(kStatusTextSize, kNoteStatusPos.x, kNoteStatusPos.y, view.m_strStatus);
    if (view.m_nCutMs > 0) {
        view.ShortNote(note);
        return;
    }
    const int chordNote = note + view.m_nChordInterval;
    view.NoteOn(kVelocity, note);
    view.ChordNoteOn(chordNote);
    view.m_nHeldNote = note;
    view.m_nHeldChordNote = chordNote;
    view.m_bNoteHeld = TRUE;
    view.SetTimer(kHoldTimer, kHoldMs);
}

void PlayInStrip(CTovarinView& view, CPoint point)
{
    ShowCursor(IDC_HAND_CURSOR);
    view.KillTimer(kHoldTimer);
    // A pedal length fixed at a higher tempo may exceed the tempo now: then no wait at all.
    const int waitMs = view.m_nTempoMs - view.m_nCutMs;
    if (waitMs > 0)
        Sleep(static_cast<unsigned>(waitMs));
    if (view.m_bNoteHeld)
        view.StopHeldNote();

    CString status;
    for (int i = 0; i < 2 * view.m_nHalf; ++i) {
        if (view.m_arcCell[i].PtInRect(point)) {
            const int note = view.m_anCellNote[i];
            status.Format("No.%2d  ", i + 1);
            Play(view, status + view.NoteName(note) + kNameTail, note);
        }
    }
    for (int j = 0; j < kKeyCount; ++j) {
        if (view.m_arcKey[j].PtInRect(point)) {
            status.Format("No.%2d ", j + 1);
            Play(view, status + view.m_astrKeyLabel[j] + kNameTail, view.m_anKeyNote[j]);
        }
    }
}

void LeaveStrip(CTovarinView& view)
{
    view.KillTimer(kHoldTimer);
    if (view.m_bNoteHeld) {
        view.DrawStatusText(kStatusTextSize, kNoteStatusPos.x, kNoteStatusPos.y, kLeftStrip);
        view.StopHeldNote();
    }
    ShowArrow();
}

}  // namespace

void CTovarinView::OnMouseMove(UINT, CPoint point)
{
    if (m_rcPlay.PtInRect(point))
        PlayInStrip(*this, point);
    else
        LeaveStrip(*this);
    FollowZoomBand(*this, point);
}

void CTovarinView::StopHeldNote()
{
    NoteOff(m_nHeldNote);
    NoteOff(m_nHeldChordNote);
    m_bNoteHeld = FALSE;
}

void CTovarinView::OnHoldTimer(UINT_PTR nIDEvent)
{
    // Sent whatever m_bNoteHeld says: the note-offs are harmless when nothing sounds.
    StopHeldNote();
    KillTimer(kHoldTimer);
    m_ptCursor = CPoint((m_rcPlay.left + m_rcPlay.right) / 2, m_rcPlay.bottom + kThrowBelow);
    ClientToScreen(&m_ptCursor);
    ShowCursor(IDC_OPEN_HAND_CURSOR);
    SetCursorPos(m_ptCursor.x, m_ptCursor.y);
    Sleep(kOpenHandMs);
    ShowArrow();
    CFormView::OnTimer(nIDEvent);
}
