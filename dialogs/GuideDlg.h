#pragma once
// The guide on template 132: the title page (page 0) and eight help pages, painted as lines of
// text. Next steps through pages 1 to 8 in a cycle; the link on page 8 opens the homepage.
#include "platform/framework/Dialog.h"

class CGuideDlg : public CDialog {
public:
    explicit CGuideDlg(CWnd* pParent = nullptr);
    ~CGuideDlg() override;

    int m_nPage = 0;
    RECT m_rcLink{0, 0, 0, 0};

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint();
    void OnNext();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);

private:
    bool OnLink(CPoint point) const;
};
