#pragma once
// The main window: fixed size, centred on the screen, close box only, a toolbar at the top.
#include "platform/Document.h"
#include "platform/FrameWnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    CToolBar m_wndToolBar;
};
