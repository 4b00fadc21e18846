#pragma once
// The plain controls of dialog templates.
#include "platform/Wnd.h"

class CEdit : public CWnd {};
class CButton : public CWnd {};
class CStatic : public CWnd {};
