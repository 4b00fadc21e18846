// Paints come from the loop, once per invalidation, also nested inside a modal dialog's loop.
#include "WindowingFixture.h"
#include "platform/backend/Surface.h"

namespace {

// Counts how often a view is painted while the test decides when the event loop runs. Invalidate
// only marks the window, and the paint follows from ProcessEvents, UpdateWindow or the loop of a
// modal dialog.
class PaintTest : public WindowingTest {
protected:
    RecordingView view;
};

TEST_F(PaintTest, InvalidationsBeforeTheLoopRunsGiveOnePaint)
{
    Show(view);
    ASSERT_EQ(view.paints, 1);  // the first show
    view.Invalidate(FALSE);
    view.Invalidate(TRUE);
    EXPECT_EQ(view.paints, 1);
    services.ProcessEvents();
    EXPECT_EQ(view.paints, 2);
    services.ProcessEvents();
    EXPECT_EQ(view.paints, 2);
}

TEST_F(PaintTest, UpdateWindowPaintsNowAndHiddenWindowsWait)
{
    ASSERT_TRUE(view.Create(nullptr, AFX_IDW_PANE_FIRST));
    view.Invalidate(FALSE);
    // The window is still hidden, so its invalidation waits.
    services.ProcessEvents();
    EXPECT_EQ(view.paints, 0);
    view.ShowWindow(SW_SHOW);
    view.UpdateWindow();
    EXPECT_EQ(view.paints, 1);
    services.ProcessEvents();
    EXPECT_EQ(view.paints, 1);
}

TEST_F(PaintTest, OnlyAnErasingInvalidationClearsWhatWasDrawn)
{
    Show(view);
    const COLORREF red = RGB(255, 0, 0);
    // Drawn outside any paint, so the red lasts only while nothing clears the surface.
    CClientDC(&view).SetPixel(2, 2, red);
    view.Invalidate(FALSE);
    services.ProcessEvents();
    EXPECT_EQ(view.GetSurface()->Pixel(2, 2), red);
    view.Invalidate(TRUE);
    services.ProcessEvents();
    EXPECT_EQ(view.GetSurface()->Pixel(2, 2), SystemDialogColor());
}

TEST_F(PaintTest, APaintRunningAModalDialogIsPaintedAgainInsideIt)
{
    Show(view);
    view.onDraw = [this] {
        // Cleared first, or the nested paint would open a dialog of its own.
        view.onDraw = nullptr;
        view.Invalidate(FALSE);  // as the first paint asks for the full repaint
        CDialog dialog(kDialogTemplate);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    };
    int paintsSeenByTheDialog = 0;
    services.onModal = [&](CDialog* dialog) {
        paintsSeenByTheDialog = view.paints;
        dialog->EndDialog(IDOK);
    };
    view.Invalidate(FALSE);
    services.ProcessEvents();
    // The first show is paint 1, the one that opens the dialog 2, and the one nested in the
    // dialog's loop 3. That last one uses up the invalidation, so none follows afterwards.
    EXPECT_EQ(paintsSeenByTheDialog, 3);
    EXPECT_EQ(view.maxDepth, 2);
    services.ProcessEvents();
    EXPECT_EQ(view.paints, 3);
    EXPECT_EQ(services.modalTemplates, std::vector<UINT>{kDialogTemplate});
}

}  // namespace
