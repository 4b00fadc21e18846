// The letter keys P, M, B, U and D: pedal, modulation and transposition, with their status lines
// and the relabelled keys.
#include "core/Modulator.h"
#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "platform/backend/Translation.h"

namespace {

const char* const kModeNames[kModulationCount] = {"-  ", " ##", " bb", "###"};

// U and D keep every cell note within 0..127 by stopping at these bounds.
constexpr int kHighestBound = 125;
constexpr int kLowestBound = 2;

constexpr int kCutDivisor = 4;

constexpr char kCommandKeys[] = "BDMPU";
// The pedal is a sound setting: the take is told of the others.
constexpr char kPedalKey = 'P';

const char* const kPedalOn = QT_TRANSLATE_NOOP("View", "Pedal On");
const char* const kPedalOff = QT_TRANSLATE_NOOP("View", "Pedal Off");
constexpr const char* kPedalTail = "  ";

bool IsCommandKey(WPARAM key)
{
    for (const char* p = kCommandKeys; *p != '\0'; ++p) {
        if (key == static_cast<WPARAM>(*p)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Takes the key before the focused control can see it, and returns TRUE so that it is not
// dispatched any further. The wParam of WM_KEYDOWN is a virtual-key code, which for letters equals
// the capital, so Shift and Caps Lock make no difference.
BOOL CTovarinView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsCommandKey(pMsg->wParam)) {
        OnKeyCommand(static_cast<char>(pMsg->wParam));
        if (pMsg->wParam != static_cast<WPARAM>(kPedalKey))
            TellTakeThePlace();
        return TRUE;
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CTovarinView::OnKeyCommand(char chKey)
{
    CClientDC dc(this);
    const int nCells = 2 * m_nHalf;

    switch (chKey) {
    case kPedalKey:
        // A cut of 0 means the pedal is on. Switching it off sets a quarter of the present tempo,
        // so 200 ms gives 50.
        m_nCutMs = m_nCutMs > 0 ? 0 : m_nTempoMs / kCutDivisor;
        break;
    case 'M':
    case 'B': {
        // The status line adds 1 to this value, so -1 is shown as 0. ModulateNotes rebuilds the
        // cells from their base notes, which drops what U and D had moved.
        m_nTranspose = -1;
        // B steps back by adding one less than the number of modes, because % of a negative number
        // would be negative: from mode 0, (0 + 3) % 4 is 3.
        m_nModulation = (m_nModulation + (chKey == 'M' ? 1 : kModulationCount - 1)) % kModulationCount;
        CModulator modulator;
        modulator.ModulateNotes(m_nModulation, m_anCellNote, m_anKeyNote, m_anBaseCellNote, m_anBaseKeyNote);
        break;
    }
    case 'U':
        // At the bound the key does nothing: this return also skips the redrawing below.
        if (m_nScaleHigh >= kHighestBound) {
            return;
        }
        // The upper limit follows only when a cell passes it: with limits 48 and 72, a cell at 72
        // moves to 73 and takes the limit along, while the lower one goes to 49 below.
        for (int i = 0; i < nCells; ++i) {
            m_anCellNote[i] += 1;
            if (m_anCellNote[i] > m_nScaleHigh) {
                m_nScaleHigh = m_anCellNote[i];
            }
        }
        if (m_nScaleLow < kHighestBound) {
            m_nScaleLow += 1;
            m_nTranspose += 1;
        }
        break;
    case 'D':
        if (m_nScaleLow <= kLowestBound) {
            return;
        }
        for (int i = 0; i < nCells; ++i) {
            m_anCellNote[i] -= 1;
            if (m_anCellNote[i] < m_nScaleLow) {
                m_nScaleLow = m_anCellNote[i];
            }
        }
        if (m_nScaleHigh > kLowestBound) {
            m_nScaleHigh -= 1;
            m_nTranspose -= 1;
        }
        break;
    default:
        break;
    }

    // The state shown covers the other one's words, however long each is in the language.
    const CString pedalOn = Translated("View", kPedalOn);
    const CString pedalOff = Translated("View", kPedalOff);
    const bool bCut = m_nCutMs > 0;
    DrawStatusText(kStatusTextSize, kPedalStatusPos.x, kPedalStatusPos.y,
                   PaddedToCover((bCut ? pedalOff : pedalOn) + kPedalTail, bCut ? pedalOn : pedalOff));

    CString strScale;
    strScale.Format(" ScaleH=%-3d ScaleL=%-3d ", m_nScaleHigh, m_nScaleLow);
    CString strTranspose;
    strTranspose.Format("=%-2d  ", m_nTranspose + 1);
    m_strStatus = Translated("View", "Modulation ") + kModeNames[m_nModulation] + strScale +
                  Translated("View", "Tranceposition") + strTranspose;
    DrawStatusText(kStatusTextSize, kModulationStatusPos.x, kModulationStatusPos.y, m_strStatus);

    // Labels come from the key notes, so this has to follow the mode change above. Each rectangle
    // is drawn first to cover the old label.
    RelabelKeys();
    for (int j = 0; j < kKeyCount; ++j) {
        dc.Rectangle(&m_arcKey[j]);
        DrawStatusText(kKeyLabelSize, m_arcKey[j].left + kKeyLabelOffset.x, m_arcKey[j].top + kKeyLabelOffset.y,
                       m_astrKeyLabel[j]);
    }

    DrawScaleGraph();
}
