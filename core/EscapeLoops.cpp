// The escape-time loop one point at a time, and the choice among the loops by the processor's
// features.
#include "core/EscapeLoops.h"

void CountEscapesScalar(const EscapeColumn& column, int* counts)
{
    const double cr = column.cr;
    const double bound = column.bound;
    const int maxIter = column.maxIter;
    for (int m = 0; m < column.rows; ++m) {
        const double ci = column.ci[m];
        double x = 0.0;
        double y = 0.0;
        // The squares that the escape test takes serve the next step as well.
        double xx = 0.0;
        double yy = 0.0;
        int n = 0;
        while (n < maxIter) {
            // y first: it needs the old x.
            y = (2.0 * x) * y + ci;
            x = (xx - yy) + cr;
            xx = x * x;
            yy = y * y;
            if (xx + yy > bound) {
                break;
            }
            ++n;
        }
        counts[m] = n;
    }
}

std::vector<EscapeLoop> SupportedEscapeLoops()
{
    std::vector<EscapeLoop> loops = {{"scalar", CountEscapesScalar}};
#if defined(__x86_64__)
    __builtin_cpu_init();
    loops.push_back({"sse2", CountEscapesSse2});  // every x86-64 processor has it
    // This also asks whether the system saves the wide registers.
    if (__builtin_cpu_supports("avx")) {
        loops.push_back({"avx", CountEscapesAvx});
    }
#endif
    return loops;
}

EscapeCount FastestEscapeCount()
{
    static const EscapeCount fastest = SupportedEscapeLoops().back().count;
    return fastest;
}
