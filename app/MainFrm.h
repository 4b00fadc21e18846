#pragma once
// The main window: fixed size, centred on the screen, close box only, a toolbar at the top; it
// takes dropped place files and carries the place through the clipboard.
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The place on the clipboard as one line of text, and back.
    void OnEditCopy();
    void OnEditPaste();
    // The region shown before, and again.
    void OnEditUndo();
    void OnEditRedo();

    CToolBar m_wndToolBar;
};
