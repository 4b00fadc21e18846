#pragma once
// A dialog on a template. DoModal shows it over its owner (the main window when none is given),
// disables the owner while its own loop runs, and returns the code passed to EndDialog.
// Esc and the Cancel button end it with IDCANCEL, the OK button with IDOK.
#include "platform/framework/Wnd.h"

class QEventLoop;
class QFont;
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
    // Esc cancels; Return presses the template's default button.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Closing the window cancels.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    COLORREF GetBackgroundColor() const override;

    DECLARE_MESSAGE_MAP()

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
    bool m_bInModal = false;

private:
    // Makes the top-level window with the template's controls over the owner.
    void CreateModalWindow(const DialogTemplate& t, CWnd* owner);
    QEventLoop* m_pLoop = nullptr;
    UINT m_nDefaultButton = IDOK;
};

// Dialog units to pixels: x * baseX / 4 and y * baseY / 8, each rounded down. The template font
// is the IPAPGothic face with an em of the point size at 96 dpi, in whole pixels (11 pt: 15).
// baseX is the average advance of "A".."Z" and "a".."z" rounded down, baseY the em. This face
// sets Latin letters a little wider, and its cell a pixel taller, than the face the templates
// were laid out for; rounding down and taking the em keep the form's controls inside the view
// and clear of the scale graph, as laid out (11 pt: 8 x 15; 9 pt: 7 x 12; 12 pt: 9 x 16).
struct DialogUnits {
    int baseX;
    int baseY;
    static DialogUnits ForTemplate(const DialogTemplate& t);
    int ToPixelsX(int du) const { return du * baseX / 4; }
    int ToPixelsY(int du) const { return du * baseY / 8; }
};

// The font of a template's window and controls (see DialogUnits).
QFont TemplateFont(const DialogTemplate& t);
// The colour the system gives dialogs and forms.
COLORREF SystemDialogColor();
