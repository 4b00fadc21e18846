// Template 136: the voice dialog, a popup with a modal frame and no caption, holding only its
// buttons; the dialog paints its title strip and the grid of voices itself.
#include "res/TemplatesInternal.h"

DialogTemplate VoiceTemplate()
{
    return {0, 16, 158, 121, DS_MODALFRAME, "", "ＭＳ Ｐゴシック", 12,
            {
                {IDOK, ControlKind::DefPushButton, "OK", 101, 103, 25, 12, CS_TABSTOP},
                {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("Dialogs", "ｷｬﾝｾﾙ"), 127, 103, 25, 12, CS_TABSTOP},
            }};
}
