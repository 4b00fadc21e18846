/*
 * Computes the rows' coordinates once, then moves the real part from column to column and turns
 * the escape counts into colour indices.
 */
#include "bench/Sampling.h"

#include "base/Counts.h"
#include "core/EscapeLoops.h"

void SampleGrid(EscapeCount count, const Region& region, Grid& grid)
{
    double ci[kSide];
    for (int m = 0; m < kSide; ++m) {
        ci[m] = PixelCoordinate(m, kResetHalf, region.span, region.centerY);
    }
    EscapeColumn column = {0.0, ci, kSide, kResetMaxIter, kColorCount};
    int counts[kSide];
    for (int k = 0; k < kSide; ++k) {
        column.cr = PixelCoordinate(k, kResetHalf, region.span, region.centerX);
        count(column, counts);
        for (int m = 0; m < kSide; ++m) {
            // Counts wrap and run backwards through the 50 colours: 0 gives 49, 49 gives 0, 50
            // gives 49 again.
            grid[k][m] = kColorCount - 1 - counts[m] % kColorCount;
        }
    }
}
