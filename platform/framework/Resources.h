#pragma once
// The program's resources as data: dialog templates, menus, accelerators, toolbars, strings,
// cursors and icons. The program hands its table to the layer once, before anything is created.
#include <map>
#include <string>
#include <vector>

#include "base/WinTypes.h"

enum class ControlKind { PushButton, DefPushButton, Edit, Static, Icon, Slider, UpDown };

// Control style bits beyond the kind.
constexpr DWORD CS_TABSTOP = 0x0001;
constexpr DWORD CS_READONLY = 0x0002;
constexpr DWORD CS_CENTER = 0x0004;  // centred text
constexpr DWORD CS_BORDER = 0x0008;
constexpr DWORD CS_HORZ = 0x0010;         // up-down: horizontal arrows
constexpr DWORD CS_AUTOBUDDY = 0x0020;    // up-down: the preceding control is its buddy
constexpr DWORD CS_SETBUDDYINT = 0x0040;  // up-down: writes its position into the buddy
constexpr DWORD CS_ARROWKEYS = 0x0080;
constexpr DWORD CS_ALIGNRIGHT = 0x0100;  // up-down: sits at the buddy's right edge
constexpr DWORD CS_AUTOTICKS = 0x0200;   // slider
constexpr DWORD CS_TICKSTOP = 0x0400;    // slider: ticks on top
constexpr DWORD CS_NOPREFIX = 0x0800;    // static: '&' is shown as it is

struct DialogItem {
    int id;  // -1 for labels without an id
    ControlKind kind;
    std::string text;  // UTF-8; for an icon, the icon's resource id in decimal
    int x, y, cx, cy;  // dialog units
    DWORD style = 0;
};

constexpr DWORD DS_CHILD = 0x0001;       // a form: child window without frame or caption
constexpr DWORD DS_MODALFRAME = 0x0002;  // a popup with a modal frame
constexpr DWORD DS_CAPTION = 0x0004;
constexpr DWORD DS_SYSMENU = 0x0008;

struct DialogTemplate {
    int x, y, cx, cy;  // dialog units; a popup's (x, y) is relative to its owner's client origin
    DWORD style;
    std::string caption;
    std::string fontName;  // the face the template asks for
    int pointSize;
    std::vector<DialogItem> items;
    bool centered = false;  // (0, 0) popups open centred over the owner
};

// A menu item: a command (id > 0), a separator (id 0, no text, no items) or a popup (items).
struct MenuItem {
    std::string text;  // '&' marks the mnemonic
    UINT id = 0;
    std::vector<MenuItem> items;
};

struct Accelerator {
    int key;  // virtual-key code
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    UINT command = 0;
};

// A picture as text: one character a pixel, mapped through the palette.
struct PixelArt {
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;
    std::map<char, COLORREF> palette;  // characters missing from it are transparent
};

struct Toolbar {
    int glyphWidth = 16;
    int glyphHeight = 15;
    PixelArt strip;             // the glyphs side by side
    std::vector<UINT> buttons;  // command ids in order; 0 is a separator
};

struct CursorResource {
    PixelArt image;  // 'X' black, 'o' white, anything else transparent
    int hotX = 0;
    int hotY = 0;
};

struct Resources {
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, std::vector<MenuItem>> menus;  // the menu bar's popups
    std::map<UINT, std::vector<Accelerator>> accelerators;
    std::map<UINT, Toolbar> toolbars;
    std::map<UINT, std::string> strings;  // UTF-8
    std::map<UINT, CursorResource> cursors;
    std::map<UINT, PixelArt> icons;
};

void AfxSetResources(const Resources* resources);
const Resources& AfxGetResources();
// The string with that id, or empty.
std::string AfxLoadString(UINT id);
