// The sampling through each escape-time loop the processor runs, and the view's own sampling,
// against the scalar loop: on the start grid, on a zoom into the set's edge and inside the set,
// where every point runs to the cap.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/Sampling.h"
#include "core/EscapeLoops.h"
#include "core/TovarinView.h"
#include "tests/support/TestServices.h"

namespace {

// Argument 0 is the start grid.
const Region kRegions[] = {kStartRegion, {-0.7454, 0.1130, 0.002}, {-0.2, 0.0, 0.1}};

void BM_Sampling(benchmark::State& state, EscapeCount count)
{
    const Region& region = kRegions[state.range(0)];
    static Grid grid;
    for (auto _ : state) {
        SampleGrid(count, region, grid);
        benchmark::DoNotOptimize(grid);
        benchmark::ClobberMemory();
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
        view->m_nDataCol = kResetHalf;
        for (auto _ : state) {
            view->ComputeMandelbrot();
            benchmark::DoNotOptimize(view->m_anIndex);
            benchmark::ClobberMemory();
        }
        // Same answer as the yardstick, or the comparison means nothing.
        static Grid grid;
        SampleGrid(CountEscapesScalar, region, grid);
        for (int k = 0; k < kSide; ++k) {
            for (int m = 0; m < kSide; ++m) {
                if (grid[k][m] != view->m_anIndex[k][m]) {
                    state.SkipWithError("grid differs from the scalar loop's");
                }
            }
        }
    }
    AfxSetServices(nullptr);
}

BENCHMARK(BM_ComputeMandelbrot)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// One benchmark per loop, BM_Sampling/<loop>/<region>.
const bool registered = [] {
    for (const EscapeLoop& loop : SupportedEscapeLoops()) {
        benchmark::RegisterBenchmark((std::string("BM_Sampling/") + loop.name).c_str(), BM_Sampling, loop.count)
            ->DenseRange(0, 2)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
