// One full repaint of the view on the real services and widgets (offscreen), from the request
// to the pixels on the widget's backing store, against the sampling alone in the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/TovarinView.h"
#include "midi/RecordingDevice.h"
#include "platform/QtServices.h"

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
    QtServices services;
    std::unique_ptr<CTovarinView> view;
};

void BM_FullRepaint(benchmark::State& state)
{
    RealView real;
    for (auto _ : state) {
        real.view->OnEnter();
        RunPaints();
    }
}

void BM_ComputeMandelbrotOnRealServices(benchmark::State& state)
{
    RealView real;
    for (auto _ : state) {
        real.view->ComputeMandelbrot();
        benchmark::DoNotOptimize(real.view->m_anIndex);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeMandelbrotOnRealServices)->Unit(benchmark::kMicrosecond);

}  // namespace
