// Runs the benchmarks under Qt's offscreen platform and prints the ratios that matter: the
// cost of each path against its yardstick, measured in the same run. (The full repaint's
// ratio to the scalar sampling is its benchmark's own counter.)
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/framework/Resources.h"
#include "platform/framework/WinApp.h"
#include "res/TovarinResources.h"

// The one application object, as the program has; the view reaches it through AfxGetApp().
static CWinApp benchApp("Tovarin");

namespace {

struct Ratio {
    const char* label;
    const char* measured;
    const char* yardstick;
};
// A loop the processor lacks has no figures, and its ratios are left out.
const Ratio kRatios[] = {
    {"sampling, SSE2 / scalar, start grid", "BM_Sampling/sse2/0", "BM_Sampling/scalar/0"},
    {"sampling, AVX / scalar, start grid", "BM_Sampling/avx/0", "BM_Sampling/scalar/0"},
    {"sampling, SSE2 / scalar, zoom into the edge", "BM_Sampling/sse2/1", "BM_Sampling/scalar/1"},
    {"sampling, AVX / scalar, zoom into the edge", "BM_Sampling/avx/1", "BM_Sampling/scalar/1"},
    {"sampling, SSE2 / scalar, inside the set", "BM_Sampling/sse2/2", "BM_Sampling/scalar/2"},
    {"sampling, AVX / scalar, inside the set", "BM_Sampling/avx/2", "BM_Sampling/scalar/2"},
    {"ComputeMandelbrot / scalar sampling, start grid", "BM_ComputeMandelbrot/0", "BM_Sampling/scalar/0"},
};

// The console's report, keeping each benchmark's CPU time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a report kept in a file or a note stays plain text.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
    }
    void PrintRatios() const
    {
        for (const Ratio& ratio : kRatios) {
            const auto measured = m_cpu.find(ratio.measured);
            const auto yardstick = m_cpu.find(ratio.yardstick);
            if (measured != m_cpu.end() && yardstick != m_cpu.end() && yardstick->second > 0)
                std::printf("%s: %.2f\n", ratio.label, measured->second / yardstick->second);
        }
    }

private:
    std::map<std::string, double> m_cpu;
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    AfxSetResources(&TovarinResources());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
