#pragma once
// The main window: caption, menu bar, accelerators, a toolbar at the top and one view below it.
// Commands from menu, toolbar and accelerators go to the view, its document, the frame, the app.
#include "platform/framework/ToolBar.h"
#include "platform/framework/Wnd.h"

class CView;
class CDocument;
struct CRuntimeClass;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from the resource id's menu, accelerators, icon and title (first field
    // of the string), after PreCreateWindow has had its say on style, size and position.
    virtual BOOL LoadFrame(UINT nIDResource, CDocument* pDoc, const CRuntimeClass* pViewClass);
    CView* GetActiveView() const { return m_pActiveView; }
    // The least room the view gets below the menu bar and the toolbar, whatever the decorations.
    CSize GetMinViewSize() const { return m_sizeMinView; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Active view (and through it the document), then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;
    // Updates the check marks and states of menu items through their update handlers.
    void UpdateCommandUI(UINT nID, CCmdUI* pCmdUI);
    // Closing the frame destroys the view and the window and ends the program's loop.
    void OnClose();
    // Menu bar at the top, then the toolbar, then the view over the rest.
    void RecalcLayout();

    DECLARE_MESSAGE_MAP()

protected:
    // Creates the view for the document being loaded.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Keeps what WM_CREATE answered: -1 means the window could not be made.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CView* m_pActiveView = nullptr;
    DWORD m_dwStyle = 0;
    CSize m_sizeMinView;

private:
    void DestroyView();
    CDocument* m_pCreateDoc = nullptr;
    const CRuntimeClass* m_pCreateViewClass = nullptr;
    LRESULT m_lCreateResult = 0;
};
