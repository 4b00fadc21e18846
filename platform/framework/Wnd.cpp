/*
 * Ties each CWnd to a Qt widget and carries messages, painting, capture and timers between them.
 * CreateWidget records the widget in a shared map, gives painting widgets a surface and ends with
 * WM_CREATE; DestroyWindow undoes this. Messages pass from SendMessage through WindowProc to the
 * message map, and to DefWindowProc when no handler takes them. InvalidateRect only notes what is
 * due and posts one request; RunPendingPaint later erases and sends WM_PAINT.
 */
#include "platform/framework/Wnd.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "platform/backend/BlockingWait.h"
#include "platform/backend/Surface.h"
#include "platform/backend/WndWidget.h"
#include "platform/framework/Controls.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Services.h"

namespace {

// Which window each widget belongs to; Attach moves a widget to another object. Never freed:
// windows of static objects may still go away after it at exit.
std::unordered_map<const QObject*, CWnd*>& Windows()
{
    static auto* windows = new std::unordered_map<const QObject*, CWnd*>;
    return *windows;
}

CWnd* g_capture = nullptr;

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() { DestroyWindow(); }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd* CWnd::FromWidget(const QWidget* widget)
{
    auto it = Windows().find(widget);
    return it == Windows().end() ? nullptr : it->second;
}

void CWnd::CreateWidget(QWidget* widget, CWnd* parent, UINT nID)
{
    m_pWidget = widget;
    m_pParent = parent;
    m_nID = nID;
    // Qt's setParent hides a widget and resets its window flags, so one built with a parent is
    // left as it is.
    if (parent && parent->m_pWidget && !widget->parentWidget())
        widget->setParent(parent->m_pWidget);
    Windows()[widget] = this;
    // A widget that goes with its parent's leaves this object without a window.
    QObject::connect(widget, &QObject::destroyed, [](QObject* gone) {
        // Looked up by address instead of capturing this, because Attach may have given the widget
        // to another object since. After DestroyWindow the entry is already gone and nothing
        // happens.
        auto it = Windows().find(gone);
        if (it == Windows().end())
            return;
        it->second->m_pWidget = nullptr;
        it->second->m_pSurface.reset();
        Windows().erase(it);
    });
    // Only a WndWidget gets a surface to draw on. GetBackgroundColor is virtual, so a derived
    // window's colour already fills it here.
    if (auto* painting = dynamic_cast<WndWidget*>(widget)) {
        // At the screen's resolution, so that a scaled screen shows texts and lines sharp.
        m_pSurface = std::make_unique<Surface>(widget->width(), widget->height(), GetBackgroundColor(),
                                               widget->devicePixelRatioF());
        // The guarded pointer turns null with the widget, so a surface that outlives it for a
        // moment marks nothing.
        QPointer<WndWidget> target(painting);
        m_pSurface->SetChangeListener([target](const RECT& r) {
            if (target)
                target->MarkDirty(r);
        });
    }
    // Sent last, so that a WM_CREATE handler finds the widget, the map entry and the surface in
    // place. The structure lives on the stack and is valid only during the message.
    CREATESTRUCT cs{0, widget->x(), widget->y(), widget->width(), widget->height()};
    SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
}

// May be called again, as the destructor does: without a widget the remaining steps only clear
// state. Owned children go first, while the widget that contains theirs still exists.
void CWnd::DestroyWindow()
{
    AfxServices().KillTimers(this);
    if (g_capture == this)
        ReleaseCapture();
    m_ownedChildren.clear();
    if (m_pWidget) {
        QWidget* widget = m_pWidget;
        // The entry and the pointer are cleared before the delete, so code that runs during it no
        // longer finds this window, and the destroyed handler has nothing left to do.
        Windows().erase(widget);
        m_pWidget = nullptr;
        delete widget;
    }
    m_pSurface.reset();
    m_bPaintPending = false;
    m_bPaintPosted = false;
}

// The child lives until DestroyWindow clears the list.
void CWnd::AdoptChild(std::unique_ptr<CWnd> child) { m_ownedChildren.push_back(std::move(child)); }

// Takes over the control's widget, parent and id. The control is left without a widget, so its own
// destruction does not delete the one now held here; the map entry is overwritten, so FromWidget
// finds this object.
void CWnd::Attach(CWnd* control)
{
    if (!control || control == this || !control->m_pWidget)
        return;
    m_pWidget = control->m_pWidget;
    m_pParent = control->m_pParent;
    m_nID = control->m_nID;
    Windows()[m_pWidget] = this;
    control->m_pWidget = nullptr;
}

COLORREF CWnd::GetBackgroundColor() const { return RGB(255, 255, 255); }

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_pWidget)
        return FALSE;
    // Read before any change: the result tells the state before the call, even when enabling is
    // put off.
    const BOOL wasDisabled = !IsWindowEnabled();
    // A top-level window is disabled as a whole: it takes no input, but its controls keep their
    // look and their own state.
    if (m_pWidget->isWindow()) {
        m_bWindowDisabled = !bEnable;
        return wasDisabled;
    }
    QWidget* widget = m_pWidget;
    if (!bEnable) {
        // An enable put off by the branch below must not come later and undo this disable.
        BlockingWait::CancelEnable(widget);
        widget->setEnabled(false);
    } else if (BlockingWait::InputWaits()) {
        // Input that waited while a handler blocked was aimed at the window as it was then.
        BlockingWait::EnableAfterInput(widget, [widget] { widget->setEnabled(true); });
    } else {
        widget->setEnabled(true);
    }
    return wasDisabled;
}

// The window's own state: a control stays enabled while its disabled owner waits for a dialog.
BOOL CWnd::IsWindowEnabled() const
{
    if (!m_pWidget)
        return FALSE;
    // WA_ForceDisabled marks a widget that was disabled itself; Qt's isEnabled would also be false
    // for a child of a disabled parent.
    return m_pWidget->isWindow() ? !m_bWindowDisabled : !m_pWidget->testAttribute(Qt::WA_ForceDisabled);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget)
        return FALSE;
    const BOOL wasVisible = m_pWidget->isVisible();
    m_pWidget->setVisible(nCmdShow != SW_HIDE);
    // Showing a window activates it: without a window manager nobody else gives it the keyboard.
    if (nCmdShow == SW_SHOW && m_pWidget->isWindow()) {
        m_pWidget->raise();
        m_pWidget->activateWindow();
    }
    return wasVisible;
}

// Paints now instead of waiting for the posted request, which then finds nothing pending unless
// the window was invalidated again.
void CWnd::UpdateWindow() { RunPendingPaint(); }

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_pWidget)
        return nullptr;
    // findChildren goes down through all levels, so the parent test keeps out controls that belong
    // to a nested window.
    for (QWidget* child : m_pWidget->findChildren<QWidget*>()) {
        CWnd* wnd = FromWidget(child);
        if (wnd && wnd->m_pParent == this && static_cast<int>(wnd->m_nID) == nID)
            return wnd;
    }
    return nullptr;
}

void CWnd::SetDlgItemText(int nID, const CString& text)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(text);
}

CString CWnd::GetDlgItemText(int nID) const
{
    CWnd* item = GetDlgItem(nID);
    return item ? item->GetWindowText() : CString();
}

void CWnd::SetWindowText(const CString& text)
{
    // The window title is the fallback for widgets that SetControlText does not handle;
    // GetWindowText mirrors this.
    if (m_pWidget && !SetControlText(m_pWidget, text))
        m_pWidget->setWindowTitle(QString::fromStdString(text.str()));
}

CString CWnd::GetWindowText() const
{
    CString text;
    if (m_pWidget && !GetControlText(m_pWidget, text))
        text = m_pWidget->windowTitle().toStdString();
    return text;
}

// A null rect means the whole widget. Areas to erase grow into one bounding rectangle: (0,0,10,10)
// and then (20,5,30,15) give (0,0,30,15). Without bErase the paint is still requested, but no area
// is added.
void CWnd::InvalidateRect(const RECT* rect, BOOL bErase)
{
    auto* widget = dynamic_cast<WndWidget*>(m_pWidget);
    if (!widget)
        return;
    if (bErase) {
        const CRect area = rect ? CRect(*rect) : CRect(0, 0, widget->width(), widget->height());
        if (m_rcErase.IsRectEmpty())
            m_rcErase = area;
        else
            m_rcErase.SetRect(std::min(m_rcErase.left, area.left), std::min(m_rcErase.top, area.top),
                              std::max(m_rcErase.right, area.right), std::max(m_rcErase.bottom, area.bottom));
    }
    m_bPaintPending = true;
    // Further invalidations before the paint share the request already posted.
    if (!m_bPaintPosted) {
        m_bPaintPosted = true;
        widget->PostPaintRequest();
    }
}

void CWnd::RunPendingPaint()
{
    // Cleared even when nothing is painted, or InvalidateRect would never post again. A hidden
    // window keeps its pending flag and erase area for a later call.
    m_bPaintPosted = false;
    if (!m_bPaintPending || !m_pWidget || !m_pWidget->isVisible())
        return;
    // Validated before the paint runs: an invalidation during it asks for another one.
    m_bPaintPending = false;
    // Copied and reset before WM_PAINT, so an area invalidated by the handler is kept for the next
    // paint. The background is filled first and the handler draws over it.
    const CRect erase = m_rcErase;
    m_rcErase = CRect();
    if (m_pSurface && !erase.IsRectEmpty()) {
        m_pSurface->Fill(erase, GetBackgroundColor());
        m_pSurface->Changed(erase);
    }
    SendMessage(WM_PAINT);
}

// The caller owns the DC and must hand it to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() { return new CClientDC(this); }

int CWnd::ReleaseDC(CDC* dc)
{
    delete dc;
    return 1;
}

void CWnd::GetClientRect(LPRECT rect) const
{
    *rect = m_pWidget ? CRect(0, 0, m_pWidget->width(), m_pWidget->height()) : CRect();
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    if (!m_pWidget)
        return;
    const QPoint p = m_pWidget->mapToGlobal(QPoint(point->x, point->y));
    *point = {p.x(), p.y()};
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    if (!m_pWidget)
        return;
    const QPoint p = m_pWidget->mapFromGlobal(QPoint(point->x, point->y));
    *point = {p.x(), p.y()};
}

// Qt already keeps the mouse with the widget a button went down on, outside it too; the capture
// adds the messages that Qt delivers to the program's other windows.
CWnd* CWnd::SetCapture()
{
    CWnd* previous = g_capture;
    g_capture = this;
    return previous;
}

CWnd* CWnd::GetCapture() { return g_capture; }

// Clears the capture whichever window holds it, which is why DestroyWindow first checks that it is
// its own.
void ReleaseCapture() { g_capture = nullptr; }

// The third argument is ignored: timers are known by window and id.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    AfxServices().SetTimer(this, nIDEvent, nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    AfxServices().KillTimer(this, nIDEvent);
    return TRUE;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // The flag sets the direction, so one DoDataExchange serves both: FALSE fills the controls
    // from the members, TRUE reads them back.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

// Runs the handler before returning, so lParam may point to the caller's locals. With PostMessage
// such a pointer could be stale by the time the message is handled.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only a WndWidget can queue messages; for other widgets, or none, the result is FALSE.
    auto* widget = dynamic_cast<WndWidget*>(m_pWidget);
    if (!widget)
        return FALSE;
    widget->PostWindowMessage(message, wParam, lParam);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        if (!OnNotify(wParam, lParam, &result))
            result = DefWindowProc(message, wParam, lParam);
        return result;
    }
    Message msg;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Handlers may send further messages to the same window. The outer message is put back
    // afterwards, so that Default() in the outer handler still passes on its own.
    const Message* outer = m_pCurrentMsg;
    m_pCurrentMsg = &msg;
    LRESULT result = 0;
    if (!DispatchThroughMap(msg, &result))
        result = DefWindowProc(message, wParam, lParam);
    m_pCurrentMsg = outer;
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        // Closing only hides the window; the object and its widget stay until DestroyWindow.
        ShowWindow(SW_HIDE);
        return 0;
    case WM_CTLCOLOR:
        // No colour of the parent's: the control keeps its own.
        return static_cast<LRESULT>(CLR_INVALID);
    default:
        return 0;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word is the notification code and the low word the id: 0x00010005 is code 1 from
    // control 5. Clicks and menu commands have code 0 and take the OnCmdMsg route, which a view
    // extends to its document; other codes are looked up in this window's map only.
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED)
        return OnCmdMsg(LOWORD(wParam), nullptr);
    Message msg;
    msg.message = WM_COMMAND;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return DispatchThroughMap(msg, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    Message msg;
    msg.message = WM_NOTIFY;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The handler's answer travels through this pointer; WindowProc uses it only when the
    // notification was handled.
    msg.pResult = pResult;
    return DispatchThroughMap(msg, nullptr);
}

LRESULT CWnd::Default()
{
    // Passes on the parameters of the message as received, not values a handler has changed.
    // Outside a message the result is 0.
    return m_pCurrentMsg ? DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam) : 0;
}

// Derived handlers that call these base versions end in DefWindowProc with the current message.
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }

void CWnd::OnPaint() { CPaintDC dc(this); }

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }

// What a parent's handler answers by default: its own background.
COLORREF CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return GetBackgroundColor(); }

CClientDC::CClientDC(CWnd* wnd) : CDC(wnd ? wnd->GetSurface() : nullptr) {}

// Needs no validation or erasing of its own: RunPendingPaint has done both before it sends
// WM_PAINT.
CPaintDC::CPaintDC(CWnd* wnd) : CDC(wnd ? wnd->GetSurface() : nullptr) {}
