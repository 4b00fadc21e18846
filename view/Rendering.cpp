// The palette and the two steps of the full repaint that put the picture on the screen.
#include "core/TovarinView.h"
#include "view/Palette.h"

void CTovarinView::InitPaletteAndNames()
{
    for (int c = 0; c < kColorCount; ++c) {
        m_anRed[c] = kPalette[c].red;
        m_anGreen[c] = kPalette[c].green;
        m_anBlue[c] = kPalette[c].blue;
    }
    FillNoteNames();
    // Selecting the first scale also asks for the first full repaint.
    OnScaleC();
}

// The four bands around the picture; together they also wipe out a rubber band and the marker.
void CTovarinView::FillImageFrame(CDC* pDC)
{
    const int left = m_nImageLeft;
    const int top = m_nImageTop;
    const int side = 2 * m_nHalf;
    const int zoomWidth = 2 * (left + m_nHalf);
    pDC->FillSolidRect(0, 0, zoomWidth, top, m_crBack);
    pDC->FillSolidRect(0, top, left, side, m_crBack);
    pDC->FillSolidRect(left + side, top, left, side, m_crBack);
    pDC->FillSolidRect(0, top + side, zoomWidth, top, m_crBack);
}

// Every pixel set once in its palette colour; one pass over the grid gives the same picture as
// one pass per colour.
void CTovarinView::RenderImage(CDC* pDC)
{
    COLORREF colors[kColorCount];
    for (int c = 0; c < kColorCount; ++c)
        colors[c] = RGB(m_anRed[c], m_anGreen[c], m_anBlue[c]);
    const int side = 2 * m_nHalf;
    for (int k = 0; k < side; ++k) {
        for (int m = 0; m < side; ++m)
            pDC->SetPixelV(m_nImageLeft + k, m_nImageTop + m, colors[m_anIndex[k][m]]);
    }
}
