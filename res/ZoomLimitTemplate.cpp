// Template 133: the zoom-limit notice, centred over the main window. OK confirms the return to
// the first picture; Cancel, Esc and the close box leave the picture as it is.
#include "res/TemplatesInternal.h"

DialogTemplate ZoomLimitTemplate()
{
    DialogTemplate t{0, 0, 120, 72, DS_MODALFRAME | DS_CAPTION | DS_SYSMENU, "Tovarin", "ＭＳ Ｐゴシック", 9,
                     {
                         {IDOK, ControlKind::DefPushButton, "OK", 22, 50, 36, 14, CS_TABSTOP},
                         {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("Dialogs", "ｷｬﾝｾﾙ"), 62, 50, 36, 14, CS_TABSTOP},
                     }};
    t.centered = true;
    return t;
}
