#pragma once
// The effect dialog on template 135: reverb, modulation and chorus depths on three sliders, and
// the chord interval on a spin. The caller fills the four values and reads them back after OK.
#include "platform/framework/Dialog.h"
#include "platform/framework/SliderCtrl.h"

class CEffectDlg : public CDialog {
public:
    explicit CEffectDlg(CWnd* pParent = nullptr);
    ~CEffectDlg() override;

    int m_nReverb = 0;
    int m_nChorus = 0;
    int m_nModDepth = 0;
    CSliderCtrl m_sliderChorus;
    CSliderCtrl m_sliderModDepth;
    CSliderCtrl m_sliderReverb;
    int m_nChordInterval;
    CString m_strValue;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    COLORREF OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

private:
    void SetUpSlider(CSliderCtrl& slider, int value, int textId);
    void ShowValue(int value, int textId);
    // Set once the spin has its range: later paints keep a step not yet confirmed by OK.
    bool m_bSpinReady = false;
};
