#pragma once
// Views: a window on a document inside a frame; a form view carries the controls of its template.
#include "platform/framework/Wnd.h"

class CDocument;

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_pDocument; }
    // Invalidates the whole view with erasing; the form view first runs UpdateData(FALSE).
    virtual void OnInitialUpdate();
    virtual void OnDraw(CDC* pDC) = 0;
    // View first, then its document.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    DECLARE_MESSAGE_MAP()

protected:
    void OnPaint();  // a CPaintDC, then OnDraw
    CDocument* m_pDocument = nullptr;
    friend class CDocument;
    friend class CFrameWnd;
};

class CFormView : public CView {
public:
    explicit CFormView(UINT nIDTemplate);
    void OnInitialUpdate() override;
    COLORREF GetBackgroundColor() const override;
    // Creates the form's window and its controls as a child of the frame.
    BOOL Create(CWnd* pParent, UINT nID);

    DECLARE_MESSAGE_MAP()

protected:
    UINT m_nIDTemplate;
};
