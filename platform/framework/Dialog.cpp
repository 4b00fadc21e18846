#include "platform/framework/Dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <map>
#include <memory>

#include "platform/backend/Caption.h"
#include "platform/backend/CaptionFrame.h"
#include "platform/backend/Translation.h"
#include "platform/backend/WndWidget.h"
#include "platform/framework/DialogControls.h"
#include "platform/framework/Resources.h"
#include "platform/framework/Services.h"
#include "platform/framework/WinApp.h"

namespace {

constexpr const char* kTemplateFace = "IPAPGothic";
constexpr double kDpi = 96.0;
constexpr double kPointsPerInch = 72.0;
constexpr const char kAverageSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAverageSampleLength = sizeof(kAverageSample) - 1;

// A window's client area starts below its menu bar, where it has one.
QPoint ClientOrigin(const QWidget* window)
{
    const auto* bar = window->findChild<const QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    const int top = bar && bar->isVisible() ? bar->geometry().bottom() + 1 : 0;
    return window->mapToGlobal(QPoint(0, top));
}

// Keeps a dialog where it was placed relative to its owner when the owner moves while the dialog
// is open. A window manager places the main window after its first paint has opened the title
// page; a move of the dialog itself is kept.
class FollowOwner : public QObject {
public:
    FollowOwner(QWidget* dialog, QWidget* owner)
        : QObject(dialog), m_dialog(dialog), m_owner(owner), m_origin(owner->mapToGlobal(QPoint(0, 0)))
    {
        owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_owner && event->type() == QEvent::Move) {
            const QPoint origin = m_owner->mapToGlobal(QPoint(0, 0));
            m_dialog->move(m_dialog->pos() + origin - m_origin);
            m_origin = origin;
        }
        return false;
    }

private:
    QWidget* m_dialog;
    QWidget* m_owner;
    QPoint m_origin;
};

}  // namespace

QFont TemplateFont(const DialogTemplate& t)
{
    QFont font(kTemplateFace);
    font.setPixelSize(static_cast<int>(std::lround(t.pointSize * kDpi / kPointsPerInch)));
    return font;
}

DialogUnits DialogUnits::ForTemplate(const DialogTemplate& t)
{
    static std::map<int, DialogUnits> byPointSize;
    auto found = byPointSize.find(t.pointSize);
    if (found != byPointSize.end())
        return found->second;
    const QFontMetrics metrics(TemplateFont(t));
    const int width = metrics.horizontalAdvance(QString::fromLatin1(kAverageSample));
    const DialogUnits units{width / kAverageSampleLength, TemplateFont(t).pixelSize()};
    byPointSize.emplace(t.pointSize, units);
    return units;
}

COLORREF SystemDialogColor()
{
    const QColor c = QApplication::palette().color(QPalette::Window);
    return RGB(c.red(), c.green(), c.blue());
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

COLORREF CDialog::GetBackgroundColor() const { return SystemDialogColor(); }

void CDialog::CreateModalWindow(const DialogTemplate& t, CWnd* owner)
{
    const DialogUnits units = DialogUnits::ForTemplate(t);
    const QSize size(units.ToPixelsX(t.cx), units.ToPixelsY(t.cy));
    auto* widget = new WndWidget;
    widget->setWindowTitle(TranslatedText(kDialogsContext, t.caption.c_str()));
    widget->setFont(TemplateFont(t));
    widget->setFixedSize(size);
    // Where the window system leaves the title bar to the program, the template's contents go
    // below the program's caption, in a window of their size and the caption's.
    QWidget* window = widget;
    if ((t.style & DS_CAPTION) && Caption::Needed()) {
        window = new CaptionFrame(widget, t.style & DS_SYSMENU);
    } else if (t.style & DS_CAPTION) {
        Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint;
        if (t.style & DS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        widget->setWindowFlags(flags);
    } else {
        // No title bar, nor the frame Qt draws itself where the compositor draws none (Wayland).
        widget->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    }
    // Its owner and every other window take no input meanwhile but keep their look; the window
    // manager is told the dialog is modal.
    window->setWindowModality(Qt::ApplicationModal);
    QWidget* ownerWidget = owner ? owner->GetWidget() : nullptr;
    QPoint topLeft;
    if (t.centered) {
        const QRect over = ownerWidget ? QRect(ownerWidget->mapToGlobal(QPoint(0, 0)), ownerWidget->size())
                                       : QGuiApplication::primaryScreen()->geometry();
        topLeft = over.center() - QPoint(window->width() / 2, window->height() / 2);
    } else {
        const QPoint origin = ownerWidget ? ClientOrigin(ownerWidget) : QPoint(0, 0);
        topLeft = origin + QPoint(units.ToPixelsX(t.x), units.ToPixelsY(t.y));
    }
    window->move(topLeft);
    if (ownerWidget) {
        window->winId();
        QWidget* ownerTop = ownerWidget->window();
        if (ownerTop->windowHandle())
            window->windowHandle()->setTransientParent(ownerTop->windowHandle());
        new FollowOwner(window, ownerTop);
    }
    CreateWidget(widget, nullptr, 0);
    CreateDialogControls(this, t);
    m_nDefaultButton = IDOK;
    for (const DialogItem& item : t.items) {
        if (item.kind == ControlKind::DefPushButton)
            m_nDefaultButton = static_cast<UINT>(item.id);
    }
}

int CDialog::DoModal()
{
    const auto& dialogs = AfxGetResources().dialogs;
    const auto found = dialogs.find(m_nIDTemplate);
    if (found == dialogs.end() || m_bInModal)
        return -1;
    CWnd* owner = m_pParentWnd;
    if (!owner && AfxGetApp())
        owner = AfxGetApp()->m_pMainWnd;
    CreateModalWindow(found->second, owner);
    // The frame with the program's caption, where the dialog has one, goes with the dialog.
    std::unique_ptr<QWidget> frame(m_pWidget->isWindow() ? nullptr : m_pWidget->window());

    const bool ownerWasEnabled = owner && owner->IsWindowEnabled();
    if (ownerWasEnabled)
        owner->EnableWindow(FALSE);
    m_bInModal = true;
    m_nModalResult = -1;
    OnInitDialog();
    // OnInitDialog may have ended the dialog already.
    if (m_bInModal) {
        ShowWindow(SW_SHOW);
        if (frame) {
            frame->show();
            frame->raise();
            frame->activateWindow();
        }
        QEventLoop loop;
        m_pLoop = &loop;
        QMetaObject::invokeMethod(
            &loop, [this] { AfxServices().ModalStarted(this); }, Qt::QueuedConnection);
        loop.exec();
        m_pLoop = nullptr;
    }
    // The owner comes back before the dialog goes, so it is the window that gets activated.
    if (ownerWasEnabled)
        owner->EnableWindow(TRUE);
    DestroyWindow();
    frame.reset();
    // Without a window manager the keyboard would stay with the closed dialog.
    if (owner && owner->GetWidget())
        owner->GetWidget()->window()->activateWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bInModal = false;
    if (m_pLoop)
        m_pLoop->exit();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (CWnd::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    if (pCmdUI)
        return FALSE;
    if (nID == IDOK) {
        OnOK();
        return TRUE;
    }
    if (nID == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return FALSE;
    if (pMsg->wParam == VK_ESCAPE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return TRUE;
    }
    if (pMsg->wParam == VK_RETURN) {
        // A push button with the focus is the default one meanwhile.
        CWnd* focus = pMsg->hwnd;
        const bool onButton = focus && focus->GetParent() == this && qobject_cast<QAbstractButton*>(focus->GetWidget());
        const UINT id = onButton ? static_cast<UINT>(focus->GetDlgCtrlID()) : m_nDefaultButton;
        CWnd* button = GetDlgItem(static_cast<int>(id));
        if (button && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    return FALSE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
