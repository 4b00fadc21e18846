#pragma once
// The view's cursors: the program's own (hands) and the system's arrow.
#include "platform/framework/WinApp.h"

inline void ShowCursor(UINT id) { SetCursor(AfxGetApp()->LoadCursor(id)); }

inline void ShowArrow() { SetCursor(AfxGetApp()->LoadStandardCursor(IDC_ARROW)); }
