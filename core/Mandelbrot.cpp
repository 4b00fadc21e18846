// Sampling the picture region: one colour index per pixel, and the notes of the data column.
#include "core/TovarinView.h"
#include "platform/Services.h"

void CTovarinView::ComputeMandelbrot()
{
    // Forget a press of Esc made before the computation started.
    GetAsyncKeyState(VK_ESCAPE);

    const int nHalf = m_nHalf;
    const int nSide = 2 * nHalf;
    const double dHalf = nHalf;
    const double dSpan = m_dSpan;
    const double dCenterX = m_dCenterX;
    const double dCenterY = m_dCenterY;
    const int nMaxIter = m_nMaxIter;
    const int nColors = m_nColors;
    const double dBound = nColors;
    const int nCaptured = m_nDataCol - 1;
    int i = 0;
    for (int k = 0; k < nSide; ++k) {
        if (GetAsyncKeyState(VK_ESCAPE) != 0) {
            return;
        }
        const double cr = ((k - nHalf) * dSpan) / dHalf + dCenterX;
        int* const anColumn = m_anIndex[k];
        for (int m = 0; m < nSide; ++m) {
            const double ci = ((m - nHalf) * dSpan) / dHalf + dCenterY;
            double x = 0.0;
            double y = 0.0;
            // The squares that the escape test takes serve the next step as well.
            double xx = 0.0;
            double yy = 0.0;
            int n = 0;
            while (n < nMaxIter) {
                // y first: it needs the old x.
                y = (2.0 * x) * y + ci;
                x = (xx - yy) + cr;
                xx = x * x;
                yy = y * y;
                if (xx + yy > dBound) {
                    break;
                }
                ++n;
            }
            if (n >= nColors) {
                n %= nColors;
            }
            const int index = nColors - 1 - n;
            anColumn[m] = index;
            if (k == nCaptured) {
                m_anCellNote[i] = m_anScale[index];
                m_anBaseCellNote[i] = m_anScale[index];
                ++i;
            }
        }
    }
}
