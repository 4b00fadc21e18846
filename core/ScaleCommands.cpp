// The command that puts a scale in force.
#include "core/TovarinView.h"
#include "res/Scales.h"

// Copies a scale's table row into the view, then requests the full repaint that re-samples the
// cells; ShowPlace calls PutScale alone, as it repaints later, once the place's other settings are
// in.
void CTovarinView::SelectScale(const ScaleDefinition& scale)
{
    PutScale(scale);
    OnEnter();
}

void CTovarinView::PutScale(const ScaleDefinition& scale)
{
    for (int c = 0; c < kCellCount; ++c) {
        m_anScale[c] = scale.anNote[c];
    }
    for (int j = 0; j < kKeyCount; ++j) {
        m_anKeyNote[j] = scale.anKeyNote[j];
        // ShowPlace modulates from this unmodulated copy into m_anKeyNote.
        m_anBaseKeyNote[j] = scale.anKeyNote[j];
    }
    m_crMarker = scale.crMarker;
    // The labels come from the key notes, so this must follow the loop above.
    RelabelKeys();
    m_nFinalNote = scale.nFinalNote;
    // The key notes were just written unmodulated; the cells follow at the repaint.
    m_nModulation = 0;
    // CurrentPlace finds the scale's index by matching this name against the table.
    m_strScale = scale.pszName;
}

void CTovarinView::OnScaleC() { SelectScale(kScales[kScaleC]); }
void CTovarinView::OnScaleJpn() { SelectScale(kScales[kScaleJpn]); }
void CTovarinView::OnScaleJpn2() { SelectScale(kScales[kScaleJpn2]); }
void CTovarinView::OnScaleJpn3() { SelectScale(kScales[kScaleJpn3]); }
void CTovarinView::OnScaleDor() { SelectScale(kScales[kScaleDor]); }
void CTovarinView::OnScaleOki() { SelectScale(kScales[kScaleOki]); }
void CTovarinView::OnScaleGyp() { SelectScale(kScales[kScaleGyp]); }
