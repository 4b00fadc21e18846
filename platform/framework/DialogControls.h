#pragma once
// Makes the child controls of a dialog template on a window (a form view or a dialog), placed
// by the template's dialog units, and answers GetDlgItem for them.
#include "platform/framework/Dialog.h"
#include "platform/framework/Resources.h"

// Creates every item of the template as a child control of parent, in template order.
void CreateDialogControls(CWnd* parent, const DialogTemplate& dialogTemplate);
