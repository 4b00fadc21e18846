// Sampling the picture region: one colour index per pixel, and the notes of the data column.
#include "core/EscapeLoops.h"
#include "core/TovarinView.h"
#include "platform/framework/Services.h"

namespace {

constexpr int kMaxRows = sizeof(CTovarinView::m_anIndex[0]) / sizeof(CTovarinView::m_anIndex[0][0]);

}  // namespace

void CTovarinView::ComputeMandelbrot()
{
    // Forget a press of Esc made before the computation started.
    GetAsyncKeyState(VK_ESCAPE);

    const int nHalf = m_nHalf;
    const int nSide = 2 * nHalf;
    const double dSpan = m_dSpan;
    const int nColors = m_nColors;
    const int nCaptured = m_nDataCol - 1;
    // A row's imaginary part is the same in every column.
    double adImag[kMaxRows];
    for (int m = 0; m < nSide; ++m) {
        adImag[m] = PixelCoordinate(m, nHalf, dSpan, m_dCenterY);
    }
    EscapeColumn column = {0.0, adImag, nSide, m_nMaxIter, static_cast<double>(nColors)};
    const EscapeCount countEscapes = FastestEscapeCount();
    int anCount[kMaxRows];
    int i = 0;
    for (int k = 0; k < nSide; ++k) {
        if (GetAsyncKeyState(VK_ESCAPE) != 0) {
            return;
        }
        column.cr = PixelCoordinate(k, nHalf, dSpan, m_dCenterX);
        countEscapes(column, anCount);
        int* const anColumn = m_anIndex[k];
        for (int m = 0; m < nSide; ++m) {
            int n = anCount[m];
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
