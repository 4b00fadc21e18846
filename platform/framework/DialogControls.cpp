/*
 * Builds a template's controls on a parent window: each item's place is converted from dialog
 * units to pixels, its kind picks the control class, and the parent takes ownership of the result.
 */
#include "platform/framework/DialogControls.h"

#include <QFont>
#include <QWidget>
#include <memory>

#include "platform/framework/Controls.h"
#include "platform/framework/SliderCtrl.h"
#include "platform/framework/SpinButtonCtrl.h"

namespace {

template <class Control>
CWnd* Make(const DialogItem& item, const RECT& rect, CWnd* parent)
{
    auto control = std::make_unique<Control>();
    control->Create(item, rect, parent);
    // The plain pointer is taken before the move empties control; it stays usable because the
    // object itself does not move, only its ownership.
    CWnd* made = control.get();
    parent->AdoptChild(std::move(control));
    return made;
}

CWnd* MakeControl(const DialogItem& item, const RECT& rect, CWnd* parent)
{
    switch (item.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        return Make<CButton>(item, rect, parent);
    case ControlKind::Edit:
        return Make<CEdit>(item, rect, parent);
    case ControlKind::Static:
    case ControlKind::Icon:
        return Make<CStatic>(item, rect, parent);
    case ControlKind::Slider:
        return Make<CSliderCtrl>(item, rect, parent);
    case ControlKind::UpDown:
        return Make<CSpinButtonCtrl>(item, rect, parent);
    }
    // Reached by a kind with no case above; the caller then skips the item.
    return nullptr;
}

}  // namespace

void CreateDialogControls(CWnd* parent, const DialogTemplate& dialogTemplate)
{
    const DialogUnits units = DialogUnits::ForTemplate(dialogTemplate);
    const QFont font = TemplateFont(dialogTemplate);
    for (const DialogItem& item : dialogTemplate.items) {
        const int left = units.ToPixelsX(item.x);
        const int top = units.ToPixelsY(item.y);
        // Position and size are rounded down separately, so equal sizes stay equal wherever they
        // stand: with baseX 7, x 5 and cx 5 give 8 and 16, not the 17 of converting 10.
        const RECT rect{left, top, left + units.ToPixelsX(item.cx), top + units.ToPixelsY(item.cy)};
        if (CWnd* control = MakeControl(item, rect, parent))
            control->GetWidget()->setFont(font);
    }
}
