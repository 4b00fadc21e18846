#include "platform/framework/View.h"

#include "platform/backend/WndWidget.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/DialogControls.h"
#include "platform/framework/Document.h"
#include "platform/framework/Resources.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// With erasing: what handlers drew outside the paint (status lines) does not outlive a new or an
// opened document.
void CView::OnInitialUpdate() { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (CWnd::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, pCmdUI);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

BEGIN_MESSAGE_MAP(CFormView, CView)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

COLORREF CFormView::GetBackgroundColor() const { return SystemDialogColor(); }

BOOL CFormView::Create(CWnd* pParent, UINT nID)
{
    const auto& dialogs = AfxGetResources().dialogs;
    const auto found = dialogs.find(m_nIDTemplate);
    if (found == dialogs.end())
        return FALSE;
    const DialogTemplate& form = found->second;
    const DialogUnits units = DialogUnits::ForTemplate(form);
    CREATESTRUCT cs{WS_CHILD | WS_VISIBLE, 0, 0, units.ToPixelsX(form.cx), units.ToPixelsY(form.cy)};
    if (!PreCreateWindow(cs))
        return FALSE;
    auto* widget = new WndWidget(pParent ? pParent->GetWidget() : nullptr);
    widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    widget->setFont(TemplateFont(form));
    CreateWidget(widget, pParent, nID);
    CreateDialogControls(this, form);
    if (pParent) {
        widget->show();
        // The keyboard goes to the view of a frame, where the key commands are looked for.
        widget->setFocus();
    }
    return TRUE;
}
