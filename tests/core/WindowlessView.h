#pragma once
// A view constructed as a plain object, without its window, on test services: enough for the
// computations, which only poll the Esc key.
#include <memory>

#include "core/TovarinView.h"
#include "tests/support/TestServices.h"

struct WindowlessView {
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
