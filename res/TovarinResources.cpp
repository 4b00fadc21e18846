/*
 * Calls each builder once, files the results by kind and id, and hands out the finished table by
 * reference.
 */
#include "res/TovarinResources.h"

#include "res/ResourceIds.h"
#include "res/TemplatesInternal.h"

const Resources& TovarinResources()
{
    // Built at the first call and shared by later ones. The lambda allows filling it step by step
    // although it is const.
    static const Resources resources = [] {
        Resources r;
        r.dialogs[IDD_ABOUTBOX] = AboutTemplate();
        r.dialogs[IDD_TOVARIN_FORM] = FormTemplate();
        r.dialogs[IDD_GUIDE] = GuideTemplate();
        r.dialogs[IDD_ZOOM_LIMIT] = ZoomLimitTemplate();
        r.dialogs[IDD_EFFECT] = EffectTemplate();
        r.dialogs[IDD_VOICE] = VoiceTemplate();
        // IDR_MAINFRAME serves several kinds at once without a clash, as each kind has its own
        // map.
        r.menus[IDR_MAINFRAME] = MainMenu();
        r.accelerators[IDR_MAINFRAME] = MainAccelerators();
        r.toolbars[IDR_MAINFRAME] = MainToolbar();
        r.strings = StringTable();
        r.icons[IDR_MAINFRAME] = MainIcon();
        r.icons[IDR_ABOUT_ICON] = AboutIcon();
        r.cursors[IDC_HAND_CURSOR] = HandCursor();
        r.cursors[IDC_OPEN_HAND_CURSOR] = OpenHandCursor();
        return r;
    }();
    return resources;
}
