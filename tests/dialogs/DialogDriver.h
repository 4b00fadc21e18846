#pragma once
// Driving a dialog that a test finds open: its buttons and the mouse on its client area.
#include <QAbstractButton>

#include "platform/Dialog.h"

inline void ClickButton(CDialog* dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(id)->GetWidget());
    ASSERT_NE(button, nullptr);
    button->click();
}

inline void SendMouse(CDialog* dialog, UINT message, int x, int y)
{
    dialog->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}
