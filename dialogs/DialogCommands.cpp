// The view's dialog commands: effects, voice and the guide's help pages.
#include <cstdio>

#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "dialogs/EffectDlg.h"
#include "dialogs/GuideDlg.h"
#include "dialogs/VoiceDlg.h"
#include "midi/ShortMessage.h"

namespace {

constexpr BYTE kControlReverb = 91;
constexpr BYTE kControlModulation = 1;
constexpr BYTE kControlChorus = 93;

constexpr TextPlace kVoiceStatusPos{200, 106};
constexpr const char* kVoiceLinePadding = "         ";
// The name word of a voice row, with room for its terminator.
constexpr int kVoiceNameSize = 20;

}  // namespace

// Runs the dialog on copies of the four settings, so Cancel leaves the view's values as they were
// and sends nothing. After OK the copies are taken over first, because SendEffects reads the
// members.
void CTovarinView::OnEffect()
{
    CEffectDlg dlg;
    dlg.m_nReverb = m_nReverb;
    dlg.m_nModDepth = m_nModDepth;
    dlg.m_nChorus = m_nChorus;
    dlg.m_nChordInterval = m_nChordInterval;
    if (dlg.DoModal() != IDOK)
        return;
    m_nReverb = dlg.m_nReverb;
    m_nModDepth = dlg.m_nModDepth;
    m_nChorus = dlg.m_nChorus;
    m_nChordInterval = dlg.m_nChordInterval;
    SendEffects();
}

// Sends the three depths as control changes. The chord interval is left out: it has no controller
// number here and stays a value of the view.
void CTovarinView::SendEffects()
{
    SendShort(kControlChange, kControlReverb, m_nReverb);
    SendShort(kControlChange, kControlModulation, m_nModDepth);
    SendShort(kControlChange, kControlChorus, m_nChorus);
}

void CTovarinView::OnVoice()
{
    CVoiceDlg dlg;
    dlg.m_nVoice = m_nVoiceIndex;
    if (dlg.DoModal() != IDOK)
        return;
    // This is the cell index in the dialog's grid, kept so that the next opening marks the same
    // cell. It differs from the program number: cell 1 holds program 7.
    m_nVoiceIndex = dlg.m_nVoice;
    PutVoice(dlg.m_strVoice);
}

// Splits a voice row into number and name, shows them in the status line and sends the program
// change. The row "  7 Harpsichord " gives the status text "   7 Harpsichord" plus the padding,
// and program 6 goes out.
void CTovarinView::PutVoice(const CString& row)
{
    // The scan width of 19 in the format belongs to this size of 20; change both together.
    char name[kVoiceNameSize] = "";
    int program = 0;
    // The name is read into a bounded buffer; a row without number and name changes nothing.
    if (std::sscanf(row.c_str(), "%d %19s", &program, name) != 2)
        return;
    m_nProgram = program;
    m_bVoiceChosen = true;
    m_strStatus.Format("%4d ", m_nProgram);
    m_strStatus += name;
    m_strStatus += kVoiceLinePadding;
    DrawStatusText(kStatusTextSize, kVoiceStatusPos.x, kVoiceStatusPos.y, m_strStatus);
    // The table and the status text count programs from 1, MIDI counts them from 0. From here on
    // the member holds the MIDI number, so the text has to be formatted before this step.
    --m_nProgram;
    SendShort(kProgramChange, m_nProgram, 0);
}

void CTovarinView::ShowGuide(int nPage)
{
    CGuideDlg dlg;
    dlg.m_nPage = nPage;
    dlg.DoModal();
}

void CTovarinView::OnGuide1() { ShowGuide(1); }
void CTovarinView::OnGuide2() { ShowGuide(2); }
void CTovarinView::OnGuide3() { ShowGuide(3); }
void CTovarinView::OnGuide4() { ShowGuide(4); }
void CTovarinView::OnGuide5() { ShowGuide(5); }
void CTovarinView::OnGuide6() { ShowGuide(6); }
void CTovarinView::OnGuide7() { ShowGuide(7); }
void CTovarinView::OnGuide8() { ShowGuide(8); }
