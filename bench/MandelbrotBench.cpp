// The sampling of the view against a bare loop of the same arithmetic, on the reset region and
// on a region inside the set where every point runs to the iteration cap.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/StartRegion.h"
#include "core/TovarinView.h"
#include "tests/support/TestServices.h"

namespace {

constexpr int kHalf = kResetHalf;
constexpr int kSide = 2 * kHalf;
constexpr int kMaxIter = kResetMaxIter;
constexpr int kColors = kColorCount;

struct Region {
    double centerX;
    double centerY;
    double span;
};
constexpr Region kResetRegion = {kResetCenterX, kResetCenterY, kResetSpan};
// Inside the main cardioid.
constexpr Region kInsideRegion = {-0.2, 0.0, 0.1};
const Region kRegions[] = {kResetRegion, kInsideRegion};
constexpr int kInside = 1;

// The sampling as a textbook loop: new x and y from the old, the modulus computed afresh.
// Returns the iterations done, so a region's work can be checked.
long BareLoop(const Region& r, int (&grid)[kSide][kSide])
{
    long iterations = 0;
    for (int k = 0; k < kSide; ++k) {
        for (int m = 0; m < kSide; ++m) {
            const double cr = ((k - kHalf) * r.span) / kHalf + r.centerX;
            const double ci = ((m - kHalf) * r.span) / kHalf + r.centerY;
            double x = 0.0;
            double y = 0.0;
            int n = 0;
            while (n < kMaxIter) {
                const double xn = (x * x - y * y) + cr;
                const double yn = (2.0 * x) * y + ci;
                x = xn;
                y = yn;
                if (x * x + y * y > kColors) {
                    break;
                }
                ++n;
            }
            iterations += n;
            grid[k][m] = kColors - 1 - n % kColors;
        }
    }
    return iterations;
}

void BM_BareLoop(benchmark::State& state)
{
    const Region& region = kRegions[state.range(0)];
    static int grid[kSide][kSide];
    long iterations = 0;
    for (auto _ : state) {
        iterations = BareLoop(region, grid);
        benchmark::DoNotOptimize(grid);
        benchmark::ClobberMemory();
    }
    state.counters["iterations"] = static_cast<double>(iterations);
    if (state.range(0) == kInside && iterations != static_cast<long>(kSide) * kSide * kMaxIter) {
        state.SkipWithError("a point of the inside region escaped");
    }
}

void BM_ComputeMandelbrot(benchmark::State& state)
{
    const Region& region = kRegions[state.range(0)];
    TestServices services;
    AfxSetServices(&services);
    {
        auto view = std::make_unique<CTovarinView>();
        view->m_dCenterX = region.centerX;
        view->m_dCenterY = region.centerY;
        view->m_dSpan = region.span;
        view->m_nDataCol = kHalf;
        for (auto _ : state) {
            view->ComputeMandelbrot();
            benchmark::DoNotOptimize(view->m_anIndex);
            benchmark::ClobberMemory();
        }
        // Same answer as the yardstick, or the comparison means nothing.
        static int grid[kSide][kSide];
        BareLoop(region, grid);
        for (int k = 0; k < kSide; ++k) {
            for (int m = 0; m < kSide; ++m) {
                if (grid[k][m] != view->m_anIndex[k][m]) {
                    state.SkipWithError("grid differs from the bare loop");
                }
            }
        }
    }
    AfxSetServices(nullptr);
}

// Argument 0: the reset region; 1: inside the set.
BENCHMARK(BM_ComputeMandelbrot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
