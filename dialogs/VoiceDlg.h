#pragma once
// The voice dialog on template 136: 40 General MIDI voices in a grid of 4 columns by 10 rows.
// The caller sets m_nVoice, and after OK reads m_nVoice and m_strVoice (the chosen row's text).
#include "platform/framework/Dialog.h"

class CVoiceDlg : public CDialog {
public:
    explicit CVoiceDlg(CWnd* pParent = nullptr);
    ~CVoiceDlg() override;

    // The row of the table in the interface language, or empty for an index outside it.
    static CString VoiceRow(int index);

    int m_nVoice = 0;
    CString m_strVoice;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nColWidth = 0;
    int m_nRowHeight = 0;
    RECT m_rcGrid{0, 0, 0, 0};
    CString m_astrVoiceName[80];
    COLORREF m_crCell = 0;
    COLORREF m_crSelected = 0;

    // Paints the grid with the selection on a client context; called after every change of it.
    void DrawGrid();
    // The cell index under a client point, or -1 off the grid.
    int HitTest(CPoint point) const;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
};
