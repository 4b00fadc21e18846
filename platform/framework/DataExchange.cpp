/*
 * Copies values between a dialog's controls and its members, the direction set by
 * m_bSaveAndValidate, and binds control members to their windows.
 */
#include "platform/framework/DataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The whole text as a decimal int, blanks around it allowed.
bool ParseInt(const CString& text, int& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would be taken for a
    // failure.
    errno = 0;
    const long parsed = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    // strtol skips leading blanks itself; trailing spaces are passed here, so "12 " gives 12 while
    // "12a" fails and leaves value untouched.
    while (*end == ' ')
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetWidget())
        return;
    if (CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC))
        rControl.Attach(control);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bSaveAndValidate)
        ParseInt(pDX->m_pDlgWnd->GetDlgItemText(nIDC), value);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, CString(std::to_string(value)));
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(nIDC);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}
