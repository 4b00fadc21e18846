#pragma once
// The main window: caption, menu bar, accelerators, a toolbar at the top and one view below it.
// Commands from menu, toolbar and accelerators go to the view, its document, the frame, the app.
#include "platform/Wnd.h"

class CView;
class CDocument;

class CToolBar : public CWnd {
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // Buttons and glyphs from the toolbar resource; tooltips from the second field of each
    // command's string.
    BOOL LoadToolBar(UINT nIDResource);
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle);

private:
    DWORD m_dwBarStyle = 0;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from the resource id's menu, accelerators, icon and title (first field
    // of the string), after PreCreateWindow has had its say on style, size and position.
    virtual BOOL LoadFrame(UINT nIDResource, CDocument* pDoc, const struct CRuntimeClass* pViewClass);
    CView* GetActiveView() const { return m_pActiveView; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Active view (and through it the document), then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;
    // Updates the check marks and states of menu items through their update handlers.
    void UpdateCommandUI(UINT nID, CCmdUI* pCmdUI);
    // Closing the frame destroys the view and the frame and ends the program's loop.
    void OnClose();

    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    CView* m_pActiveView = nullptr;
    DWORD m_dwStyle = 0;
};
