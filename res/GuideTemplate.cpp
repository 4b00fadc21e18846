// Template 132: the guide pages, a popup with a modal frame and no caption; the dialog paints
// the pages itself.
#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

DialogTemplate GuideTemplate()
{
    return {0, 16, 179, 130, DS_MODALFRAME, "", "ＭＳ Ｐゴシック", 11,
            {
                {IDOK, ControlKind::DefPushButton, "OK", 91, 113, 31, 12, CS_TABSTOP},
                {IDC_NEXT, ControlKind::PushButton, QT_TRANSLATE_NOOP("Dialogs", "次ぎ"), 53, 113, 31, 12, CS_TABSTOP},
            }};
}
