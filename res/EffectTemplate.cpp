// Template 135: the effect dialog, a popup with a modal frame and no caption; the dialog paints
// its own title strip. Each slider row reads: label, value text, slider. Our face sets "Reverb
// Depth" and "Accordo   +" wider than the face the template was laid out for: the value texts
// stand at 63 instead of 60, the sliders at 78 instead of 77 and the chord box at 55 instead of
// 53, so that each text keeps at least the template's narrowest gap (2 units) from what follows.
#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

DialogTemplate EffectTemplate()
{
    constexpr DWORD kSliderStyle = CS_TICKSTOP | CS_AUTOTICKS | CS_TABSTOP;
    return {0, 16, 158, 121, DS_MODALFRAME, "", "ＭＳ Ｐゴシック", 12,
            {
                {IDOK, ControlKind::DefPushButton, "OK", 102, 104, 25, 12, CS_TABSTOP},
                {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("Dialogs", "ｷｬﾝｾﾙ"), 128, 104, 25, 12, CS_TABSTOP},
                {IDC_REVERB_SLIDER, ControlKind::Slider, "", 78, 26, 64, 16, kSliderStyle},
                {IDC_MOD_SLIDER, ControlKind::Slider, "", 78, 42, 64, 16, kSliderStyle},
                {IDC_CHORUS_SLIDER, ControlKind::Slider, "", 78, 58, 64, 16, kSliderStyle},
                {-1, ControlKind::Static, "Reverb Depth", 15, 32, 42, 8},
                {-1, ControlKind::Static, "Modulation", 15, 48, 33, 8},
                {-1, ControlKind::Static, "Chorus", 15, 64, 22, 8},
                {IDC_REVERB_TEXT, ControlKind::Static, "64", 63, 32, 14, 8, CS_CENTER},
                {IDC_MOD_TEXT, ControlKind::Static, "64", 63, 48, 14, 8, CS_CENTER},
                {IDC_CHORUS_TEXT, ControlKind::Static, "64", 63, 64, 14, 8, CS_CENTER},
                {IDC_CHORD_EDIT, ControlKind::Edit, "", 55, 80, 18, 13, CS_READONLY | CS_CENTER | CS_BORDER | CS_TABSTOP},
                {IDC_CHORD_SPIN, ControlKind::UpDown, "", 70, 79, 7, 14,
                 CS_AUTOBUDDY | CS_ALIGNRIGHT | CS_ARROWKEYS | CS_SETBUDDYINT},
                {-1, ControlKind::Static, QT_TRANSLATE_NOOP("Dialogs", "Accordo   +"), 15, 81, 36, 8},
            }};
}
