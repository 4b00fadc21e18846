// The notice at the zoom limit, shown by the full repaint.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>

#include "ViewHost.h"
#include "platform/backend/Surface.h"
#include "platform/framework/Dialog.h"
#include "res/ResourceIds.h"

namespace {

// Checks when a full repaint opens the zoom limit notice and what its answer does to the view's
// region. A test sets the half-width, repaints and counts the notices among the dialogs opened.
// The notice is answered either by an onModal callback that ends it or by the services'
// modalAnswer. The count runs on through a test, so a later repaint is judged against the earlier
// number.
constexpr COLORREF kNoticeColor = RGB(224, 224, 0);
constexpr double kLimit = 1e-15;

class ZoomLimitTest : public testing::Test {
protected:
    ViewHost host;
    CTovarinView& view = *host.view;

    // Dialogs opened while the host was built do not count.
    void SetUp() override { host.services.modalTemplates.clear(); }

    // A full repaint of a region with that half-width.
    void RepaintWithSpan(double span)
    {
        view.m_dSpan = span;
        view.Invalidate(FALSE);
        host.Paint();
    }
    size_t Notices() const
    {
        const auto& shown = host.services.modalTemplates;
        return static_cast<size_t>(std::count(shown.begin(), shown.end(), IDD_ZOOM_LIMIT));
    }
};

TEST_F(ZoomLimitTest, ExactlyTheLimitShowsNoNotice)
{
    RepaintWithSpan(kLimit);
    // The limit itself is still allowed; only a smaller half-width brings the notice.
    EXPECT_EQ(Notices(), 0u);
    EXPECT_EQ(view.m_dSpan, kLimit);
}

TEST_F(ZoomLimitTest, OkBelowTheLimitGivesTheInitialPicture)
{
    // Copied before the region changes, to be compared with the picture after OK.
    const QImage initial = view.GetSurface()->Image().copy(0, 0, 120, 120);
    const double centerX = view.m_dCenterX;
    COLORREF fill = 0;
    bool textBelowFifth = false, clearAboveFifth = true;
    host.services.onModal = [&](CDialog* notice) {
        const Surface& s = *notice->GetSurface();
        fill = s.Pixel(1, 1);
        const int fifth = s.Height() / 5;
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                // A pixel in another colour and not under a child control counts as text. At a
                // height of 100, rows 0 to 19 must be free of it. Both flags are needed, since a
                // notice without text would pass the check of the upper fifth alone.
                if (s.Pixel(x, y) != kNoticeColor && notice->GetWidget()->childAt(x, y) == nullptr) {
                    clearAboveFifth = clearAboveFifth && y >= fifth;
                    textBelowFifth = textBelowFifth || y >= fifth;
                }
            }
        }
        notice->EndDialog(IDOK);
    };
    // The centre is moved too, so that OK has to restore more than the half-width.
    view.m_dCenterX = 0.25;
    RepaintWithSpan(0.999e-15);
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(fill, kNoticeColor);
    EXPECT_TRUE(textBelowFifth);
    EXPECT_TRUE(clearAboveFifth);
    EXPECT_EQ(view.m_dSpan, 1.6);
    EXPECT_EQ(view.m_dCenterX, centerX);
    // Draws the restored region; at 1.6 it is far above the limit, so the count stays at 1.
    host.Paint();
    EXPECT_EQ(view.GetSurface()->Image().copy(0, 0, 120, 120), initial);
    EXPECT_EQ(Notices(), 1u);
}

TEST_F(ZoomLimitTest, ClosingWithoutOkKeepsTheRegionAndTheNextRepaintAsksAgain)
{
    // No onModal here: the services answer the notice with Cancel.
    host.services.modalAnswer = IDCANCEL;
    RepaintWithSpan(0.5e-15);
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(view.m_dSpan, 0.5e-15);
    view.Invalidate(FALSE);
    host.Paint();
    EXPECT_EQ(Notices(), 2u);
    EXPECT_EQ(view.m_dSpan, 0.5e-15);
}

// The notice moved over the view makes the view repaint while it is open: no second one.
TEST_F(ZoomLimitTest, RepaintWhileTheNoticeIsOpenShowsNoSecondNotice)
{
    // The inner paint runs while the first notice is still open, with the half-width still below
    // the limit, so a second notice would raise the count to 2.
    host.services.onModal = [&](CDialog* notice) {
        view.Invalidate(FALSE);
        host.Paint();
        notice->EndDialog(IDCANCEL);
    };
    RepaintWithSpan(0.5e-15);
    EXPECT_EQ(Notices(), 1u);
}

}  // namespace
