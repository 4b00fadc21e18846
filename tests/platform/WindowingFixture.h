#pragma once
// Small templates of their own for the window tests, on the test services.
#include <gtest/gtest.h>

#include <functional>

#include "platform/framework/Dialog.h"
#include "platform/framework/Resources.h"
#include "platform/framework/View.h"
#include "tests/support/TestServices.h"

constexpr UINT kFormTemplate = 900;
constexpr UINT kDialogTemplate = 901;
constexpr int kFormButton = 1020;
constexpr int kDialogEdit = 1010;

class WindowingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the view a top-level window, shows it and runs its first paint.
    void Show(CFormView& view);
    TestServices services;
};

// A form view that counts its paints and can act inside one.
class RecordingView : public CFormView {
public:
    RecordingView() : CFormView(kFormTemplate) {}
    void OnDraw(CDC*) override
    {
        ++paints;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (onDraw)
            onDraw();
        --depth;
    }
    int paints = 0;
    int depth = 0;
    int maxDepth = 0;
    std::function<void()> onDraw;
};
