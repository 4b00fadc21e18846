/*
 * Sets up the main window, with its toolbar and drop target, and passes the Edit commands to the
 * active view. Copy and Paste exchange a place with the clipboard as one line of text, while Undo
 * and Redo step the view's region back and forward. Each command asks for the active view anew and
 * does nothing when there is none.
 */
#include "app/MainFrm.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/PlaceDrop.h"
#include "app/PlaceMessages.h"
#include "core/PlaceText.h"
#include "core/TovarinView.h"
#include "core/ViewLayout.h"
#include "platform/framework/Services.h"
#include "platform/framework/WinApp.h"
#include "res/ResourceIds.h"

namespace {
// The whole window, frame included.
constexpr int kWindowWidth = 370;
constexpr int kWindowHeight = 325;
}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
END_MESSAGE_MAP()

// Whatever a window manager's decorations take, the view keeps the room for all it draws.
CMainFrame::CMainFrame() { m_sizeMinView = CSize(kViewExtentWidth, kViewExtentHeight); }

CMainFrame::~CMainFrame() = default;

// No sizing border and no minimise or maximise box; the caption is the title alone.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = WS_BORDER | WS_SYSMENU;
    cs.cx = kWindowWidth;
    cs.cy = kWindowHeight;
    // Centres the window: on a screen 1920 wide, x is (1920 - 370) / 2 = 775.
    cs.x = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
    cs.y = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class goes first, and -1 from any step makes the creation of the window fail.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        return -1;
    }
    // Adds to the style the bar already has, so CBRS_TOP is kept.
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    new PlaceDrop(GetWidget());  // owned by the window
    return 0;
}

void CMainFrame::OnEditCopy()
{
    if (auto* view = static_cast<CTovarinView*>(GetActiveView()))
        QGuiApplication::clipboard()->setText(QString::fromStdString(PlaceLine(view->CurrentPlace())));
}

void CMainFrame::OnEditPaste()
{
    auto* view = static_cast<CTovarinView*>(GetActiveView());
    if (!view)
        return;
    // The clipboard may hold any text. One that is no place line is refused with a message, and
    // the view stays as it was.
    const PlaceReading reading = ReadPlaceLine(QGuiApplication::clipboard()->text().toStdString());
    if (!reading.place) {
        AfxMessageBox(PlaceLineRefusal(PlaceLineSource::Clipboard, reading));
        return;
    }
    view->ShowPlace(*reading.place);
}

void CMainFrame::OnEditUndo()
{
    if (auto* view = static_cast<CTovarinView*>(GetActiveView()))
        view->OnRegionBack();
}

void CMainFrame::OnEditRedo()
{
    if (auto* view = static_cast<CTovarinView*>(GetActiveView()))
        view->OnRegionForward();
}
