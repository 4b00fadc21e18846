#pragma once
// The plain controls of dialog templates: push buttons, edit boxes, static texts and icons.
#include "platform/framework/Resources.h"
#include "platform/framework/Wnd.h"

class QWidget;

// What a control asks its parent's WM_CTLCOLOR handler for (wParam of the message).
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_STATIC = 6;  // statics and read-only edit boxes

class CButton : public CWnd {
public:
    // A click sends WM_COMMAND (id, BN_CLICKED) with this control to the parent.
    BOOL Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd);
};

class CEdit : public CWnd {
public:
    BOOL Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd);
};

// A label, or with ControlKind::Icon the picture of an icon resource. A left-aligned label whose
// text overflows its rectangle widens into the free room to its right, as far as the text needs;
// a label shorter than a line of its text grows to that height.
class CStatic : public CWnd {
public:
    BOOL Create(const DialogItem& item, const RECT& rect, CWnd* pParentWnd);
};

// The text of one of these controls, as SetWindowText and GetWindowText see it: a label keeps the
// text as given, '&' included, and shows it with its mnemonic marks removed. False when the
// widget is none of ours.
bool SetControlText(QWidget* widget, const CString& text);
bool GetControlText(const QWidget* widget, CString& text);
