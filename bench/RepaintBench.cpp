// One full repaint of the view on the real services and widgets (offscreen), from the request
// to the pixels on the widget's backing store, against the sampling of the same region through
// the scalar loop alone, round by round.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/Sampling.h"
#include "core/TovarinView.h"
#include "platform/backend/QtServices.h"
#include "platform/framework/Dialog.h"
#include "tests/support/RecordingDevice.h"

namespace {

// About the client area the main window gives the view.
constexpr int kViewWidth = 370;
constexpr int kViewHeight = 260;

void RunPaints()
{
    // The paint request is posted at low priority and the screen update after it.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// The real services, except that a modal dialog (the title page of the first paint) is answered
// as soon as its loop runs, as the tests' services do: nobody is there to close it.
class AnsweringServices : public QtServices {
public:
    void ModalStarted(CDialog* dialog) override { dialog->EndDialog(IDOK); }
};

struct RealView {
    RealView()
    {
        AfxSetServices(&services);
        std::vector<std::unique_ptr<MidiDevice>> devices;
        devices.push_back(std::make_unique<RecordingDevice>());
        MidiSetDevices(std::move(devices));
        view = std::make_unique<CTovarinView>();
        view->Create(nullptr, AFX_IDW_PANE_FIRST);
        view->GetWidget()->resize(kViewWidth, kViewHeight);
        view->OnInitialUpdate();
        view->ShowWindow(SW_SHOW);
        RunPaints();
    }
    ~RealView()
    {
        view.reset();
        MidiSetDevices({});
        AfxSetServices(nullptr);
    }
    AnsweringServices services;
    std::unique_ptr<CTovarinView> view;
};

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The two paired in each round, so that the ratio holds on a busy machine.
void BM_FullRepaintAgainstSampling(benchmark::State& state)
{
    RealView real;
    const Region region = {real.view->m_dCenterX, real.view->m_dCenterY, real.view->m_dSpan};
    static Grid grid;
    double repaint = 0.0;
    double sampling = 0.0;
    for (auto _ : state) {
        double start = ThreadCpuMs();
        real.view->OnEnter();
        RunPaints();
        repaint += ThreadCpuMs() - start;
        start = ThreadCpuMs();
        SampleGrid(CountEscapesScalar, region, grid);
        benchmark::ClobberMemory();
        sampling += ThreadCpuMs() - start;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["repaint_ms"] = repaint / rounds;
    state.counters["scalar_sampling_ms"] = sampling / rounds;
    state.counters["ratio"] = sampling > 0.0 ? repaint / sampling : 0.0;
}

BENCHMARK(BM_FullRepaintAgainstSampling)->Unit(benchmark::kMicrosecond);

}  // namespace
