#include "platform/framework/FrameWnd.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

#include "platform/backend/Caption.h"
#include "platform/backend/MessageFilter.h"
#include "platform/backend/Translation.h"
#include "platform/backend/WndWidget.h"
#include "platform/framework/CursorImage.h"
#include "platform/framework/Document.h"
#include "platform/framework/MenuCheckStyle.h"
#include "platform/framework/Resources.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

namespace {

// Where PreCreateWindow leaves the frame alone.
constexpr int kDefaultX = 0;
constexpr int kDefaultY = 0;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

QString MenuText(const MenuItem& item) { return TranslatedText(kMenuContext, item.text.c_str()); }

// The first field of a resource string ("title\n...").
std::string FirstField(const std::string& s) { return s.substr(0, s.find('\n')); }

Qt::WindowFlags FlagsForStyle(DWORD style)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style & WS_MAXIMIZEBOX) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// The top-level window of a frame: menu bar, accelerators and the outer size.
class FrameWidget : public WndWidget {
public:
    FrameWidget(CFrameWnd* frame, const CREATESTRUCT& cs)
        : m_frame(frame), m_position(cs.x, cs.y), m_outer(cs.cx, cs.cy), m_fixedSize(!(cs.style & WS_THICKFRAME))
    {
        // Qt's own title bar would offer maximise on a window that cannot be resized. A title bar
        // hint would take the frameless one away again.
        if (m_fixedSize && Caption::Needed()) {
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            m_caption = new Caption(this, cs.style & WS_SYSMENU, cs.style & WS_MINIMIZEBOX);
        } else {
            setWindowFlags(FlagsForStyle(cs.style));
        }
        // The keyboard goes to the view: a click on the toolbar leaves it there.
        setFocusPolicy(Qt::NoFocus);
        FitOuterSize();
        qApp->installEventFilter(this);
    }

    void SetMenu(const std::vector<MenuItem>& popups)
    {
        if (popups.empty()) {
            return;
        }
        auto* bar = new QMenuBar(this);
        m_menuStyle = new MenuCheckStyle;
        m_menuStyle->setParent(bar);
        for (const MenuItem& popup : popups) {
            QMenu* menu = bar->addMenu(MenuText(popup));
            AddItems(menu, popup.items);
        }
        m_menuBar = bar;
    }

    void SetAccelerators(const std::vector<Accelerator>& table) { m_accelerators = table; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    Caption* CaptionBar() const { return m_caption; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        WndWidget::resizeEvent(event);
        m_frame->RecalcLayout();
    }

    // A window manager may add its decorations only once the window is shown.
    void showEvent(QShowEvent* event) override
    {
        WndWidget::showEvent(event);
        FitOuterSize();
    }
    void moveEvent(QMoveEvent* event) override
    {
        WndWidget::moveEvent(event);
        FitOuterSize();
    }

    // The window comes back from a dialog or from another window: Qt may give the keyboard to
    // none of its widgets, or to the first control it finds.
    void changeEvent(QEvent* event) override
    {
        WndWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange) {
            QueueFocusForView();
        }
        if (m_caption && (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)) {
            m_caption->update();
        }
    }

    // Accelerators work wherever the focus is inside this window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn) || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != this) {
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            OnFocusIn(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        for (const Accelerator& a : m_accelerators) {
            if (a.key == VirtualKeyFromQt(key->key()) && a.ctrl == bool(mods & Qt::ControlModifier) &&
                a.shift == bool(mods & Qt::ShiftModifier) && a.alt == bool(mods & Qt::AltModifier)) {
                m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(a.command, 0));
                return true;
            }
        }
        return false;
    }

private:
    // The key commands are the view's: the menu bar (left in keyboard mode by Esc in a menu) and
    // the frame never keep the keyboard, nor does the control Qt picks when the window comes
    // back. A control the user clicks or tabs to in the view keeps it.
    void OnFocusIn(QWidget* widget, Qt::FocusReason reason)
    {
        QWidget* view = ViewWidget();
        const bool inView = view && (widget == view || view->isAncestorOf(widget));
        if (!inView || reason == Qt::ActiveWindowFocusReason) {
            QueueFocusForView();
        }
    }

    // Once the menus are closed: while one is open the menu bar needs the keyboard.
    void QueueFocusForView()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QWidget* view = ViewWidget();
                if (view && isActiveWindow() && m_frame->IsWindowEnabled() && !QApplication::activePopupWidget() &&
                    QApplication::focusWidget() != view) {
                    view->setFocus(Qt::OtherFocusReason);
                }
            },
            Qt::QueuedConnection);
    }

    QWidget* ViewWidget() const
    {
        CView* view = m_frame->GetActiveView();
        return view ? view->GetWidget() : nullptr;
    }

    void AddItems(QMenu* menu, const std::vector<MenuItem>& items)
    {
        menu->setStyle(m_menuStyle);
        for (const MenuItem& item : items) {
            if (!item.items.empty()) {
                AddItems(menu->addMenu(MenuText(item)), item.items);
            } else if (item.id == 0) {
                menu->addSeparator();
            } else {
                QAction* action = menu->addAction(MenuText(item));
                action->setData(item.id);
                const UINT id = item.id;
                QObject::connect(action, &QAction::triggered, this,
                                 [this, id] { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0)); });
            }
        }
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        QObject::connect(menu, &QMenu::aboutToHide, this, [this] { QueueFocusForView(); });
    }

    // Update handlers decide each item's state just before the menu shows.
    void UpdateMenu(QMenu* menu)
    {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu()) {
                continue;
            }
            CCmdUI ui;
            m_frame->UpdateCommandUI(action->data().toUInt(), &ui);
            action->setEnabled(ui.m_bEnabled);
            if (ui.m_nCheck >= 0) {
                action->setCheckable(true);
                action->setChecked(ui.m_nCheck != 0);
            }
        }
    }

    // Size and position asked for are the whole window's, decorations included (a caption of the
    // window's own too); they are applied again whenever the decorations change (a window
    // manager adds them late). Tall decorations must not cut the view short: the window then
    // grows around the same centre.
    void FitOuterSize()
    {
        const QSize decorations = frameGeometry().size() - geometry().size() + QSize(0, CaptionHeight());
        const CSize minView = m_frame->GetMinViewSize();
        const QSize client =
            (m_outer - decorations).expandedTo(QSize(minView.cx, CaptionHeight() + BarsHeight() + minView.cy));
        if (decorations == m_decorations && size() == client) {
            return;
        }
        m_decorations = decorations;
        if (m_fixedSize) {
            setFixedSize(client);
        } else {
            resize(client);
        }
        const QSize growth = client + decorations - m_outer;
        move(m_position - QPoint(growth.width() / 2, growth.height() / 2));
    }

    int CaptionHeight() const { return m_caption ? m_caption->sizeHint().height() : 0; }

    int BarsHeight() const
    {
        int height = m_menuBar ? m_menuBar->sizeHint().height() : 0;
        for (QToolBar* toolBar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            height += toolBar->sizeHint().height();
        }
        return height;
    }

    CFrameWnd* m_frame;
    QPoint m_position;
    QSize m_outer;
    QSize m_decorations{-1, -1};
    bool m_fixedSize;
    QMenuBar* m_menuBar = nullptr;
    Caption* m_caption = nullptr;
    MenuCheckStyle* m_menuStyle = nullptr;
    std::vector<Accelerator> m_accelerators;
};

}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

// The view's window lives inside the frame's, so it goes first.
CFrameWnd::~CFrameWnd() { DestroyView(); }

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CDocument* pDoc, const CRuntimeClass* pViewClass)
{
    CREATESTRUCT cs;
    cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    cs.x = kDefaultX;
    cs.y = kDefaultY;
    cs.cx = kDefaultWidth;
    cs.cy = kDefaultHeight;
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    m_dwStyle = cs.style;

    const Resources& res = AfxGetResources();
    auto* widget = new FrameWidget(this, cs);
    widget->setWindowTitle(QString::fromStdString(FirstField(AfxLoadString(nIDResource))));
    if (auto icon = res.icons.find(nIDResource); icon != res.icons.end()) {
        widget->setWindowIcon(QIcon(QPixmap::fromImage(PixelArtImage(icon->second))));
    }
    if (auto menu = res.menus.find(nIDResource); menu != res.menus.end()) {
        widget->SetMenu(menu->second);
    }
    if (auto table = res.accelerators.find(nIDResource); table != res.accelerators.end()) {
        widget->SetAccelerators(table->second);
    }

    m_pCreateDoc = pDoc;
    m_pCreateViewClass = pViewClass;
    m_lCreateResult = 0;
    CreateWidget(widget, nullptr, 0);
    m_pCreateDoc = nullptr;
    m_pCreateViewClass = nullptr;
    if (m_lCreateResult == -1) {
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT)
{
    if (!m_pCreateViewClass) {
        return 0;
    }
    CCmdTarget* object = m_pCreateViewClass->CreateObject();
    auto* view = dynamic_cast<CFormView*>(object);
    if (!view) {
        delete object;
        return -1;
    }
    if (m_pCreateDoc) {
        m_pCreateDoc->AddView(view);
    }
    m_pActiveView = view;
    if (!view->Create(this, AFX_IDW_PANE_FIRST)) {
        DestroyView();
        return -1;
    }
    return 0;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE) {
        m_lCreateResult = result;
    }
    return result;
}

void CFrameWnd::DestroyView()
{
    CView* view = m_pActiveView;
    if (!view) {
        return;
    }
    m_pActiveView = nullptr;
    if (CDocument* doc = view->GetDocument()) {
        doc->RemoveView(view);
    }
    delete view;
}

void CFrameWnd::RecalcLayout()
{
    auto* widget = static_cast<FrameWidget*>(m_pWidget);
    if (!widget) {
        return;
    }
    int top = 0;
    if (Caption* caption = widget->CaptionBar()) {
        caption->setGeometry(0, 0, widget->width(), caption->sizeHint().height());
        top = caption->height();
    }
    if (QMenuBar* bar = widget->MenuBar()) {
        bar->setGeometry(0, top, widget->width(), bar->sizeHint().height());
        top += bar->height();
    }
    for (QToolBar* toolBar : widget->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        toolBar->setGeometry(0, top, widget->width(), toolBar->sizeHint().height());
        top += toolBar->height();
    }
    if (m_pActiveView && m_pActiveView->GetWidget()) {
        m_pActiveView->GetWidget()->setGeometry(0, top, widget->width(), widget->height() - top);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, pCmdUI)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, pCmdUI)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, pCmdUI);
}

void CFrameWnd::UpdateCommandUI(UINT nID, CCmdUI* pCmdUI)
{
    pCmdUI->m_nID = nID;
    OnCmdMsg(nID, pCmdUI);
}

// The view goes now (it closes the MIDI output); the frame object stays with its template
// until the application cleans up.
void CFrameWnd::OnClose()
{
    DestroyView();
    if (m_pWidget) {
        m_pWidget->hide();
    }
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        QCoreApplication::quit();
    }
}
