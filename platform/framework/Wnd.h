#pragma once
// A window: its Qt widget, its retained surface, its message map and the services the program
// calls on it. Messages from Qt arrive through WindowProc and are dispatched through the map.
#include <memory>
#include <vector>

#include "platform/framework/CString.h"
#include "platform/framework/CmdTarget.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/DC.h"

class QWidget;
class Surface;
class CDataExchange;

struct MSG {
    CWnd* hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;  // WM_KEYDOWN: the virtual-key code
    LPARAM lParam = 0;
};

struct CREATESTRUCT {
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct NMHDR {
    CWnd* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};
struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;    // position before the step
    int iDelta = 0;  // the proposed change
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // --- what the program calls ---
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();  // runs a pending paint now
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return m_nID; }
    void SetDlgItemText(int nID, const CString& text);
    CString GetDlgItemText(int nID) const;
    void SetWindowText(const CString& text);
    CString GetWindowText() const;
    CWnd* GetParent() const { return m_pParent; }

    // The paint (WM_PAINT) follows once the thread is back in its loop. With bErase the area is
    // first filled with the window's background colour.
    void InvalidateRect(const RECT* rect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }

    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ScreenToClient(LPPOINT point) const;

    CWnd* SetCapture();
    static CWnd* GetCapture();

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // FALSE: members to controls; TRUE: controls to members. Runs DoDataExchange.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // --- overridables ---
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual void DoDataExchange(CDataExchange* pDX);
    // Routes WM_COMMAND and WM_NOTIFY (to OnCmdMsg / the map) and other messages to the map,
    // falling back to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // --- the layer's own ---
    QWidget* GetWidget() const { return m_pWidget; }
    Surface* GetSurface() const { return m_pSurface.get(); }
    // The colour a new or erased surface is filled with.
    virtual COLORREF GetBackgroundColor() const;
    // Makes this object the owner of an existing child control (DDX_Control): notifications of
    // that control name this object from then on.
    void Attach(CWnd* control);
    // The window whose widget this is (after Attach, the attaching object), or null.
    static CWnd* FromWidget(const QWidget* widget);
    // Takes a child window the layer made (a template's control); it goes when this window goes.
    void AdoptChild(std::unique_ptr<CWnd> child);
    // Destroys the widget, the surface, the owned children and the timers; the object stays.
    void DestroyWindow();

    DECLARE_MESSAGE_MAP()

protected:
    // Default handlers that derived classes pass messages on to.
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnPaint();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    COLORREF OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    LRESULT Default();  // default processing of the message being handled

    // Takes the backing widget (a WndWidget for windows that paint, which then get a surface of
    // the widget's size in GetBackgroundColor(); any Qt widget for controls), puts it under the
    // parent's widget unless it has a parent already, then sends WM_CREATE.
    void CreateWidget(QWidget* widget, CWnd* parent, UINT nID);

    QWidget* m_pWidget = nullptr;
    std::unique_ptr<Surface> m_pSurface;
    CWnd* m_pParent = nullptr;
    UINT m_nID = 0;
    const Message* m_pCurrentMsg = nullptr;

private:
    // Runs the paint an invalidation asked for, unless none is pending or the window is hidden.
    void RunPendingPaint();

    std::vector<std::unique_ptr<CWnd>> m_ownedChildren;
    bool m_bPaintPending = false;
    bool m_bPaintPosted = false;
    // A top-level window's own state (EnableWindow).
    bool m_bWindowDisabled = false;
    CRect m_rcErase;  // empty: nothing to erase

    friend class WndWidget;
};

void ReleaseCapture();
