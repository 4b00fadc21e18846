// Every vector loop the processor runs against the scalar loop, pixel by pixel, on regions where
// the counts are short, long, capped and mixed, at each cap the program samples with and at the
// caps where the lanes' bookkeeping has its corners.
#include <gtest/gtest.h>

#include <vector>

#include "base/Counts.h"
#include "core/EscapeLoops.h"
#include "core/StartRegion.h"

namespace {

struct Region {
    const char* name;
    double centerX;
    double centerY;
    double span;
    int half;  // the picture's half side: the program's 40, or fewer rows than a vector's lanes
};

// The zoom stops below a span of 1e-15. The deep zooms are centred on points of the edge where a
// single rounding done otherwise (a multiply and add fused, say) changes thousands of counts.
const Region kRegions[] = {
    {"start grid", kResetCenterX, kResetCenterY, kResetSpan, kResetHalf},
    {"deep zoom at the limit", -0.74520375, 0.113195, 1.0e-15, kResetHalf},
    {"deep zoom above the limit", -0.74499125, 0.11235875, 1.1e-15, kResetHalf},
    {"deep zoom at the tip", -2.0, 0.0, 1.5e-15, kResetHalf},
    {"zoom into the edge", -0.7454, 0.1130, 0.002, kResetHalf},
    {"edge of the main cardioid", -0.75, 0.1, 0.05, kResetHalf},
    {"inside the set", -0.2, 0.0, 0.1, kResetHalf},
    {"far outside", 40.0, -30.0, 25.0, kResetHalf},
    {"escape bound met exactly at the centre", 7.0, 1.0, 0.5, kResetHalf},
    {"two rows", kResetCenterX, kResetCenterY, kResetSpan, 1},
};

// The program samples with 500; 0 and 1 stop every point before or at its first step, and 50 is
// the palette size.
const int kMaxIters[] = {kResetMaxIter, 0, 1, 2, kColorCount};

constexpr double kBound = kColorCount;

// Counts of the whole grid, column by column, with the grid mapping of the sampling.
std::vector<int> Counts(EscapeCount count, const Region& r, int maxIter)
{
    const int side = 2 * r.half;
    std::vector<double> ci(side);
    for (int m = 0; m < side; ++m) {
        ci[m] = ((m - r.half) * r.span) / r.half + r.centerY;
    }
    std::vector<int> counts(static_cast<size_t>(side) * side, -1);
    for (int k = 0; k < side; ++k) {
        const EscapeColumn column = {((k - r.half) * r.span) / r.half + r.centerX, ci.data(), side, maxIter, kBound};
        count(column, counts.data() + static_cast<size_t>(k) * side);
    }
    return counts;
}

TEST(EscapeLoops, EveryVectorLoopCountsAsTheScalarLoop)
{
    const std::vector<EscapeLoop> loops = SupportedEscapeLoops();
    ASSERT_STREQ(loops.front().name, "scalar");
#if defined(__x86_64__)
    EXPECT_GE(loops.size(), 2u) << "SSE2 is there on every x86-64 processor";
#endif
    for (const Region& region : kRegions) {
        for (const int maxIter : kMaxIters) {
            const std::vector<int> expected = Counts(CountEscapesScalar, region, maxIter);
            for (const EscapeLoop& loop : loops) {
                const std::vector<int> counts = Counts(loop.count, region, maxIter);
                for (size_t p = 0; p < expected.size(); ++p) {
                    ASSERT_EQ(counts[p], expected[p])
                        << loop.name << ", " << region.name << ", cap " << maxIter << ", point " << p;
                }
            }
        }
    }
}

}  // namespace
