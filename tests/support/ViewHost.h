#pragma once
// A view on test services and a recording MIDI device, created as the program creates it:
// constructed, its window made, OnInitialUpdate run and shown. By default the first paint runs
// too (background colour, MIDI open, palette, C major and the full repaint). The view has the
// size the main window gives it.
#include <QWidget>
#include <memory>

#include "RecordingOutput.h"
#include "core/TovarinView.h"
#include "tests/support/TestServices.h"

// About the client area the main window gives the view below its menu bar and toolbar.
constexpr SIZE kViewInFrame{370, 260};

struct ViewHost {
    explicit ViewHost(bool firstPaint = true)
    {
        AfxSetServices(&services);
        midi = UseRecordingDevice();
        view = std::make_unique<CTovarinView>();
        view->Create(nullptr, AFX_IDW_PANE_FIRST);
        view->GetWidget()->resize(kViewInFrame.cx, kViewInFrame.cy);
        view->OnInitialUpdate();
        view->ShowWindow(SW_SHOW);
        if (firstPaint) {
            services.ProcessEvents();
        }
    }
    ~ViewHost()
    {
        view.reset();
        MidiSetDevices({});
        AfxSetServices(nullptr);
    }
    // Runs the paint that an invalidation asked for.
    void Paint() { services.ProcessEvents(); }
    // Forgets what was sent, slept, pointed and shown so far.
    void ClearRecords()
    {
        midi->events.clear();
        services.sleeps.clear();
        services.cursorChanges.clear();
        services.pointerMoves.clear();
    }

    TestServices services;
    RecordingDevice* midi = nullptr;
    std::unique_ptr<CTovarinView> view;
};
