// The view's MIDI output: the one process-wide handle, opened at the first paint and closed by
// the destructor, and the notes the program plays, all on channel 1.
#include "core/TovarinView.h"
#include "midi/MidiOut.h"
#include "midi/ShortMessage.h"
#include "platform/backend/Translation.h"
#include "platform/framework/Services.h"
#include "platform/framework/WinApp.h"

namespace {

constexpr BYTE kControlPan = 10;
constexpr int kCentreOfLeftPan = 95;  // this note and above are fully left
constexpr int kChordVelocity = 95;
constexpr int kShortVelocity = 127;
constexpr unsigned kShortNoteMs = 20;
constexpr int kMaxDataByte = 127;

const char* const kNoDeviceText = QT_TRANSLATE_NOOP("Messages", "MIDI音源を使用できません");
const char* const kOpenFailedText = QT_TRANSLATE_NOOP(
    "Messages",
    "MIDI音源が使用されているか、その他の理由で使用できません\nすでにMIDIファイルが開いているときは閉じて下さい");

BOOL OpenLastDevice()
{
    const UINT devices = midiOutGetNumDevs();
    if (devices == 0) {
        AfxMessageBox(Translated("Messages", kNoDeviceText));
        return FALSE;
    }
    if (midiOutOpen(&g_hMidiOut, devices - 1, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        AfxMessageBox(Translated("Messages", kOpenFailedText));
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL CTovarinView::OpenMidiOut()
{
    // A message box runs a modal loop in which the first paint can come again; that nested call
    // neither tries a second time nor shows a second box.
    static bool opening = false;
    if (opening) {
        return FALSE;
    }
    opening = true;
    const BOOL open = OpenLastDevice();
    opening = false;
    return open;
}

void CTovarinView::CloseMidiOut()
{
    midiOutReset(g_hMidiOut);
    std::string notice;
    midiOutClose(g_hMidiOut, &notice);
    // Out of the output's lock: an interruption while the box is up still ends the program.
    if (!notice.empty()) {
        AfxMessageBox(notice.c_str());
    }
}

// A chord note can go above 127 (a high cell note plus the chord interval). Clamping it would
// sound a wrong pitch and sending it would corrupt the stream, so we chose to drop it: the
// note-on goes, and so does its note-off, which carries the same note, so nothing is left
// sounding.
void CTovarinView::SendShort(BYTE status, int data1, int data2)
{
    if (data1 < 0 || data1 > kMaxDataByte || data2 < 0 || data2 > kMaxDataByte) {
        return;
    }
    midiOutShortMsg(g_hMidiOut, PackShortMessage(status, static_cast<BYTE>(data1), static_cast<BYTE>(data2)));
}

void CTovarinView::NoteOn(int velocity, int note)
{
    const int pan = kCentreOfLeftPan - note;
    SendShort(kControlChange, kControlPan, pan < 0 ? 0 : pan);
    SendShort(kNoteOn, note, velocity);
}

void CTovarinView::ChordNoteOn(int note) { SendShort(kNoteOn, note, kChordVelocity); }

void CTovarinView::NoteOff(int note) { SendShort(kNoteOff, note, 0); }

void CTovarinView::ShortNote(int note)
{
    SendShort(kNoteOn, note, kShortVelocity);
    Sleep(kShortNoteMs);
    SendShort(kNoteOff, note, kShortVelocity);
}
