#pragma once
// A view constructed as a plain object, without its window, on test services: enough for the
// computations, which only poll the Esc key.
#include <memory>

#include "core/TovarinView.h"
#include "midi/MidiOut.h"
#include "platform/TestServices.h"

// For a view that never opens the MIDI output: it closes the output when it goes, and the
// device that an earlier test's view opened is gone by then.
struct ClosedMidiOut {
    ClosedMidiOut() { g_hMidiOut = nullptr; }
};

struct WindowlessView : ClosedMidiOut {
    WindowlessView()
    {
        AfxSetServices(&services);
        view = std::make_unique<CTovarinView>();
    }
    ~WindowlessView()
    {
        view.reset();
        AfxSetServices(nullptr);
    }

    TestServices services;
    std::unique_ptr<CTovarinView> view;
};
