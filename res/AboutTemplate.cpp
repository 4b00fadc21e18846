// Template 100: the About box, a popup with a modal frame and no caption, centred over the
// main window.
#include "res/TemplatesInternal.h"

// Describes the box as plain data and returns it by value, so a caller owns its copy and nothing
// is drawn or looked up here.
DialogTemplate AboutTemplate()
{
    // The icon is named by a number written as text: "129" is the value of IDR_ABOUT_ICON and has
    // to change with it. The id -1 is shared, so only the OK button can be found by its id.
    DialogTemplate t{0, 0, 167, 107, DS_MODALFRAME, "", "ＭＳ Ｐゴシック", 9,
                     {
                         {-1, ControlKind::Icon, "129", 15, 13, 20, 21},
                         {-1, ControlKind::Static, "Tovarin Version 3.2", 41, 29, 69, 8, CS_NOPREFIX},
                         {-1, ControlKind::Static, "Copyright (C) 2001 Tovarin", 39, 42, 99, 8},
                         {IDOK, ControlKind::DefPushButton, "OK", 128, 7, 32, 14, CS_TABSTOP},
                         {-1, ControlKind::Static, "Tovarin", 42, 15, 38, 8},
                         {-1, ControlKind::Static, QT_TRANSLATE_NOOP("Dialogs", "2001.3.8 ホームページ名変更およびbkcolorを"), 15, 53, 132, 8},
                         {-1, ControlKind::Static, QT_TRANSLATE_NOOP("Dialogs", "WindowsMeに合わせるためgetPixel"), 41, 64, 104, 8},
                         {-1, ControlKind::Static, QT_TRANSLATE_NOOP("Dialogs", "に変更した"), 41, 75, 32, 8},
                         {-1, ControlKind::Static, QT_TRANSLATE_NOOP("Dialogs", "2001.6.24 ダイアログ部小改訂"), 14, 86, 87, 8},
                     }};
    // The initialiser does not list this flag, so it is set by name before the template is
    // returned.
    t.centered = true;
    return t;
}
