#pragma once
// Driving a dialog that a test finds open: its buttons and the mouse on its client area.
#include <QAbstractButton>
#include <functional>

#include "ViewHost.h"
#include "platform/framework/Dialog.h"

// Sends the command to the view; act sees the modal dialog it opens, as its own class, and must
// end it.
template <class Dialog>
void WhileOpen(ViewHost& host, UINT command, const std::function<void(Dialog&)>& act)
{
    host.services.onModal = [&](CDialog* dialog) { act(*static_cast<Dialog*>(dialog)); };
    host.view->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED));
    host.services.onModal = nullptr;
}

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
