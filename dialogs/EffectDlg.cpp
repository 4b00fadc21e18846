/*
 * Lets the user set three effect depths on sliders and a chord interval on a spin, working on
 * public members that the caller fills before DoModal and reads after OK. Painting also configures
 * the controls: it loads the sliders from the members and writes the value texts. Slider moves go
 * straight back into the members, so a repaint finds the current depths there. The interval takes
 * another way, through the data exchange with the edit box, and the paint code therefore treats
 * the spin separately.
 */
#include "dialogs/EffectDlg.h"

#include "dialogs/EffectRanges.h"
#include "dialogs/TitleStrip.h"
#include "platform/backend/Translation.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "res/ResourceIds.h"

namespace {

constexpr COLORREF kDialogColor = RGB(184, 192, 200);
constexpr COLORREF kStripColor = RGB(48, 112, 112);
// Only marked for the translation catalogue here; the lookup happens at each paint through
// Translated.
constexpr const char* kTitle = QT_TRANSLATE_NOOP("Dialogs", "効果ダイアログ");

constexpr int kDepthTicFreq = 16;
constexpr int kDepthLineSize = 8;
constexpr const char* kValueFormat = "%3d ";

// From second 0 on the spin moves by 1, so holding the button down does not make the steps larger.
constexpr UDACCEL kIntervalAccel = {0, 1};

}  // namespace

BEGIN_MESSAGE_MAP(CEffectDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CEffectDlg::CEffectDlg(CWnd* pParent) : CDialog(IDD_EFFECT, pParent), m_nChordInterval(0) {}

CEffectDlg::~CEffectDlg() = default;

// Binds the slider members to their controls and exchanges the interval with the edit box. The
// depths need no entry of their own, since OnHScroll keeps them current.
void CEffectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHORUS_SLIDER, m_sliderChorus);
    DDX_Control(pDX, IDC_MOD_SLIDER, m_sliderModDepth);
    DDX_Control(pDX, IDC_REVERB_SLIDER, m_sliderReverb);
    DDX_Text(pDX, IDC_CHORD_EDIT, m_nChordInterval);
}

void CEffectDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, kDialogColor);
    DrawTitleStrip(dc, rc, kStripColor, Translated(kDialogsContext, kTitle));

    SetUpSlider(m_sliderReverb, m_nReverb, IDC_REVERB_TEXT);
    SetUpSlider(m_sliderModDepth, m_nModDepth, IDC_MOD_TEXT);
    SetUpSlider(m_sliderChorus, m_nChorus, IDC_CHORUS_TEXT);

    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_CHORD_SPIN));
    // The first paint takes the caller's value; later ones take the spin's position, because
    // stepping the spin does not update m_nChordInterval by itself. Opened at 12 and stepped to 7,
    // the dialog would jump back to 12 on a repaint without this choice. The position has to be
    // read before SetPos below.
    const int interval = m_bSpinReady ? spin->GetPos() : m_nChordInterval;
    spin->SetRange(kIntervalMin, kIntervalMax);
    spin->SetPos(interval);
    spin->SetAccel(1, &kIntervalAccel);
    m_bSpinReady = true;
}

// Sets the range before the position, so that the value is placed on the scale of 0 to 127. A line
// step of 8 is half the tick distance of 16.
void CEffectDlg::SetUpSlider(CSliderCtrl& slider, int value, int textId)
{
    slider.SetRange(kDepthMin, kDepthMax, FALSE);
    slider.SetTicFreq(kDepthTicFreq);
    slider.SetLineSize(kDepthLineSize);
    slider.SetPos(value);
    ShowValue(value, textId);
}

void CEffectDlg::ShowValue(int value, int textId)
{
    // The format gives four characters for each value of the range: 5 becomes "  5 " and 127
    // becomes "127 ".
    m_strValue.Format(kValueFormat, value);
    SetDlgItemText(textId, m_strValue);
}

// Finds the moved slider by comparing addresses with the members, then asks it for its position
// instead of using nPos. Nothing is sent from here, so the new depths take effect only when the
// caller accepts them after OK.
void CEffectDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar == &m_sliderReverb) {
        m_nReverb = m_sliderReverb.GetPos();
        ShowValue(m_nReverb, IDC_REVERB_TEXT);
    } else if (pScrollBar == &m_sliderModDepth) {
        m_nModDepth = m_sliderModDepth.GetPos();
        ShowValue(m_nModDepth, IDC_MOD_TEXT);
    } else if (pScrollBar == &m_sliderChorus) {
        m_nChorus = m_sliderChorus.GetPos();
        ShowValue(m_nChorus, IDC_CHORUS_TEXT);
    }
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Labels, value texts and the read-only chord box sit on the dialog's own colour.
COLORREF CEffectDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const COLORREF background = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Windows reports a read-only edit box as a static control, which is why this one test covers
    // the chord box as well as the labels.
    if (nCtlColor != CTLCOLOR_STATIC)
        return background;
    pDC->SetBkMode(TRANSPARENT);
    return kDialogColor;
}
