#pragma once
// The notice on template 133 that the zoom has reached its limit; IDOK confirms the return to
// the first picture. Only one is shown at a time: while one is open, DoModal of another returns
// -1 at once without showing it.
#include "platform/framework/Dialog.h"

class CZoomLimitDlg : public CDialog {
public:
    explicit CZoomLimitDlg(CWnd* pParent = nullptr);
    ~CZoomLimitDlg() override;

    int DoModal() override;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint();

private:
    static bool s_bShown;
};
