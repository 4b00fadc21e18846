// Zooming by a square dragged on the picture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <limits>

#include "ViewHost.h"
#include "platform/backend/Surface.h"
#include "res/ResourceIds.h"

namespace {

constexpr double kResetCenterX = -0.7454285;
constexpr double kResetCenterY = 0.113009;
constexpr double kResetSpan = 1.6;

class ZoomTest : public testing::Test {
protected:
    ViewHost host;
    CTovarinView& view = *host.view;
    const Surface& surface = *view.GetSurface();

    void Send(UINT message, int x, int y) { view.SendMessage(message, 0, MAKELPARAM(x, y)); }
    // Button down at start, one move and the button up at end; returns Enter's state before the repaint.
    bool Drag(CPoint start, CPoint end)
    {
        Send(WM_LBUTTONDOWN, start.x, start.y);
        Send(WM_MOUSEMOVE, end.x, end.y);
        Send(WM_LBUTTONUP, end.x, end.y);
        const bool enter = view.GetDlgItem(IDC_ENTER)->IsWindowEnabled();
        host.Paint();
        return enter;
    }
    QImage ZoomSquare() const { return surface.Image().copy(0, 0, 120, 120); }
    void ExpectRegion(double centerX, double centerY, double span) const
    {
        EXPECT_EQ(view.m_dCenterX, centerX);
        EXPECT_EQ(view.m_dCenterY, centerY);
        EXPECT_EQ(view.m_dSpan, span);
    }
};

TEST_F(ZoomTest, DragZoomsIntoTheSquareAroundTheButtonDownPoint)
{
    EXPECT_TRUE(Drag({50, 65}, {58, 77}));  // S = 12
    ExpectRegion((-10 / 40.0) * kResetSpan + kResetCenterX, (5 / 40.0) * kResetSpan + kResetCenterY,
                 (12 / 40.0) * kResetSpan);
    EXPECT_EQ(view.m_ptDragStart, CPoint(0, 0));
    EXPECT_EQ(view.m_ptDragEnd, CPoint(0, 0));
    EXPECT_FALSE(view.GetDlgItem(IDC_ENTER)->IsWindowEnabled());
}

TEST_F(ZoomTest, ReleasePointDecidesWhetherTheSquareIsApplied)
{
    struct Case {
        CPoint start;
        CPoint end;
        bool applied;
        int halfSide;
    };
    const Case cases[] = {
        {{50, 60}, {121, 60}, false, 0},   // right of the zoom area
        {{50, 60}, {50, -1}, false, 0},    // above it
        {{50, 60}, {50, 60}, false, 0},    // a click without movement
        {{50, 60}, {120, 120}, true, 70},  // on its far corner: accepted, a larger square
        {{20, 20}, {120, 60}, true, 100},  // the largest square zooms out by 2.5
    };
    for (const Case& c : cases) {
        view.OnResetView();
        host.Paint();
        const bool enter = Drag(c.start, c.end);
        EXPECT_EQ(enter, c.applied) << c.end.x << ", " << c.end.y;
        if (c.applied) {
            ExpectRegion(((c.start.x - 60) / 40.0) * kResetSpan + kResetCenterX,
                         ((c.start.y - 60) / 40.0) * kResetSpan + kResetCenterY, (c.halfSide / 40.0) * kResetSpan);
        } else {
            ExpectRegion(kResetCenterX, kResetCenterY, kResetSpan);
        }
    }
    EXPECT_EQ(view.m_dSpan, 2.5 * kResetSpan);
}

TEST_F(ZoomTest, ButtonDownOutsideThePictureStartsNoDrag)
{
    for (CPoint p : {CPoint(10, 50), CPoint(100, 50), CPoint(50, 19), CPoint(200, 130)}) {
        Send(WM_LBUTTONDOWN, p.x, p.y);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        Send(WM_LBUTTONUP, 60, 70);
        host.Paint();
        ExpectRegion(kResetCenterX, kResetCenterY, kResetSpan);
    }
}

TEST_F(ZoomTest, BandIsInvertedAndDrawingItTwiceRestoresEveryPixel)
{
    const QImage clean = surface.Image().copy();
    Send(WM_LBUTTONDOWN, 95, 60);
    EXPECT_EQ(surface.Image(), clean);

    Send(WM_MOUSEMOVE, 88, 67);  // S = 7: the square reaches into the frame
    const QImage banded = surface.Image().copy();
    const CRect square(88, 53, 102, 67);
    int changed = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const bool outline = square.PtInRect(CPoint(x, y)) && (x == square.left || x == square.right - 1 ||
                                                                   y == square.top || y == square.bottom - 1);
            const COLORREF before = Surface::FromQRgb(clean.pixel(x, y));
            const COLORREF now = Surface::FromQRgb(banded.pixel(x, y));
            ASSERT_EQ(now, outline ? (~before & 0xFFFFFF) : before) << x << ", " << y;
            changed += outline;
        }
    }
    EXPECT_EQ(changed, 8 * 7 - 4);

    Send(WM_MOUSEMOVE, 80, 60);  // S = 15: the old band goes, a new one comes
    EXPECT_NE(surface.Image(), banded);
    view.DrawZoomBand();
    EXPECT_EQ(surface.Image(), clean);
    view.DrawZoomBand();

    // A cancelled drag repaints the same picture, with no trace of the band.
    Send(WM_LBUTTONUP, 130, 60);
    host.Paint();
    EXPECT_EQ(ZoomSquare(), clean.copy(0, 0, 120, 120));
}

TEST_F(ZoomTest, BandIsNotDrawnPastTheZoomAreaButSuchASquareIsApplied)
{
    const QImage clean = ZoomSquare();
    Send(WM_LBUTTONDOWN, 90, 90);
    Send(WM_MOUSEMOVE, 95, 95);
    EXPECT_NE(ZoomSquare(), clean);
    Send(WM_MOUSEMOVE, 60, 60);  // S = 30: the corner (120, 120) lies outside
    EXPECT_EQ(ZoomSquare(), clean);
    Send(WM_LBUTTONUP, 120, 120);
    host.Paint();
    ExpectRegion((30 / 40.0) * kResetSpan + kResetCenterX, (30 / 40.0) * kResetSpan + kResetCenterY,
                 (30 / 40.0) * kResetSpan);
}

// Drags in a row quicker than the repaints: each reaches the view from the pointer and zooms
// once, the earlier not overwritten by the later before its repaint.
TEST_F(ZoomTest, QuickDragsInARowEachZoomOnce)
{
    QWidget* widget = view.GetWidget();
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    const QPoint starts[] = {{50, 50}, {70, 70}, {50, 50}};
    for (const QPoint start : starts) {
        mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        mouse(QEvent::MouseMove, start + QPoint(20, 20), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, start + QPoint(20, 20), Qt::NoButton);
    }
    host.Paint();
    double centerX = kResetCenterX;
    double centerY = kResetCenterY;
    double span = kResetSpan;
    for (const QPoint start : starts) {
        centerX = ((start.x() - 60) / 40.0) * span + centerX;
        centerY = ((start.y() - 60) / 40.0) * span + centerY;
        span = (20 / 40.0) * span;
    }
    ExpectRegion(centerX, centerY, span);
}

// Far out, a square whose picture would have pixels beyond the largest double zooms nowhere.
TEST_F(ZoomTest, ALargestSquarePastTheLargestDrawableRegionLeavesTheRegion)
{
    const double span = std::numeric_limits<double>::max() / 64;
    view.m_dCenterX = 0;
    view.m_dCenterY = 0;
    view.m_dSpan = span;
    Drag({21, 21}, {99, 99});
    ExpectRegion(0, 0, span);
    Drag({21, 21}, {61, 61});  // no larger: applied
    ExpectRegion((-39 / 40.0) * span, (-39 / 40.0) * span, span);
}

TEST_F(ZoomTest, TenSmallestSquaresGoBelowTheZoomLimit)
{
    host.services.modalAnswer = IDCANCEL;  // the notice at the limit, left without confirming
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(view.m_dSpan, 1e-15) << "drag " << i;
        Drag({60, 60}, {61, 60});
    }
    EXPECT_LT(view.m_dSpan, 1e-15);
}

}  // namespace
