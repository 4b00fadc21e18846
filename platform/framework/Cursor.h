#pragma once
// Cursor handles: the program's own cursors by resource id, or a standard shape.
#include "base/WinTypes.h"

enum class StandardCursor { None, Arrow, Wait, Hand };

struct CursorHandle {
    UINT resourceId = 0;  // 131, 134 ... for the program's own cursors
    StandardCursor standard = StandardCursor::None;
    bool operator==(const CursorHandle& o) const { return resourceId == o.resourceId && standard == o.standard; }
};
using HCURSOR = const CursorHandle*;

// Standard cursor ids for CWinApp::LoadStandardCursor.
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_WAIT = 32514;
