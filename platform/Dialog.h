#pragma once
// A dialog on a template. DoModal shows it over its owner (the main window when none is given),
// disables the owner while its own loop runs, and returns the code passed to EndDialog.
// Esc and the Cancel button end it with IDCANCEL, the OK button with IDOK.
#include "platform/Wnd.h"

struct DialogTemplate;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual int DoModal();
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();  // runs UpdateData(FALSE); TRUE
    virtual void OnOK();          // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();      // EndDialog(IDCANCEL)
    UINT GetTemplateId() const { return m_nIDTemplate; }
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;
    COLORREF GetBackgroundColor() const override;

    DECLARE_MESSAGE_MAP()

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
    bool m_bInModal = false;
};

// Dialog units to pixels: x * (average character width of the template font) / 4 and
// y * (its cell height) / 8, each rounded down.
struct DialogUnits {
    int baseX;
    int baseY;
    static DialogUnits ForTemplate(const DialogTemplate& t);
    int ToPixelsX(int du) const { return du * baseX / 4; }
    int ToPixelsY(int du) const { return du * baseY / 8; }
};
