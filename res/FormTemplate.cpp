// Template 101: the form that carries the data-column and tempo controls.
#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

// Returns the form's layout as one constant description: a child dialog rather than a popup, whose
// controls carry the ids by which other code finds them.
DialogTemplate FormTemplate()
{
    // The edit stands directly before the up-down: as with the Windows style, CS_AUTOBUDDY pairs
    // an up-down with the control listed before it.
    return {0, 0, 172, 93, DS_CHILD, "", "ＭＳ Ｐゴシック", 11,
            {
                {IDC_ENTER, ControlKind::PushButton, "Enter", 63, 23, 23, 14, CS_TABSTOP},
                {IDC_TEMPO_SLIDER, ControlKind::Slider, "", 91, 10, 78, 18, CS_AUTOTICKS | CS_TICKSTOP | CS_TABSTOP},
                {IDC_TEMPO_TEXT, ControlKind::Static, "Sleep 160 msec", 94, 1, 61, 8, 0},
                {IDC_DATA_EDIT, ControlKind::Edit, "", 67, 1, 16, 9, CS_READONLY | CS_CENTER | CS_TABSTOP},
                {IDC_DATA_SPIN, ControlKind::UpDown, "", 63, 12, 23, 10,
                 CS_HORZ | CS_ARROWKEYS | CS_AUTOBUDDY | CS_SETBUDDYINT},
                {IDC_AUTO, ControlKind::PushButton, "auto", 63, 40, 23, 10, CS_TABSTOP},
            }};
}
