#include "dialogs/ZoomLimitDlg.h"

#include "platform/backend/Translation.h"
#include "platform/framework/DataExchange.h"
#include "res/ResourceIds.h"

namespace {

constexpr COLORREF kNoticeColor = RGB(224, 224, 0);
constexpr int kTextTopFraction = 5;  // the text starts a fifth of the way down
constexpr const char* kNotice = QT_TRANSLATE_NOOP("Dialogs", "１/拡大率が限界です\n初期値に戻します");

}  // namespace

bool CZoomLimitDlg::s_bShown = false;

BEGIN_MESSAGE_MAP(CZoomLimitDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CZoomLimitDlg::CZoomLimitDlg(CWnd* pParent) : CDialog(IDD_ZOOM_LIMIT, pParent) {}

CZoomLimitDlg::~CZoomLimitDlg() = default;

void CZoomLimitDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

// A full repaint of the view while the notice is open (the notice moved over it) would reach
// the zoom test again; the notice already open answers for it.
int CZoomLimitDlg::DoModal()
{
    if (s_bShown)
        return -1;
    s_bShown = true;
    const int result = CDialog::DoModal();
    s_bShown = false;
    return result;
}

void CZoomLimitDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, kNoticeColor);
    rc.top = rc.bottom / kTextTopFraction;
    dc.DrawText(Translated(kDialogsContext, kNotice), &rc, DT_CENTER);
}
