// Mouse messages: client coordinates, key flags, and capture that takes them wherever they are.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "WindowingFixture.h"

namespace {

class MouseView : public RecordingView {
public:
    struct Seen {
        UINT message;
        UINT flags;
        CPoint point;
        bool operator==(const Seen& o) const { return message == o.message && flags == o.flags && point == o.point; }
    };
    void OnMouseMove(UINT flags, CPoint p) { seen.push_back({WM_MOUSEMOVE, flags, p}); }
    void OnLButtonDown(UINT flags, CPoint p) { seen.push_back({WM_LBUTTONDOWN, flags, p}); }
    void OnLButtonUp(UINT flags, CPoint p) { seen.push_back({WM_LBUTTONUP, flags, p}); }
    void OnRButtonDown(UINT flags, CPoint p) { seen.push_back({WM_RBUTTONDOWN, flags, p}); }
    std::vector<Seen> seen;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MouseView, RecordingView)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void Send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event holds both the widget's own point and the matching global one. The button argument
    // is the one that changed, while buttons is the state after the event, so a release passes
    // Qt::NoButton there. sendEvent() delivers before it returns, so a test can check seen
    // straight afterwards.
    QMouseEvent event(type, at, to->mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(to, &event);
}

class MouseTest : public WindowingTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first: it installs the form template that Create() needs and
        // the services that ProcessEvents() runs on.
        WindowingTest::SetUp();
        for (MouseView* v : {&view, &other}) {
            ASSERT_TRUE(v->Create(nullptr, AFX_IDW_PANE_FIRST));
            v->ShowWindow(SW_SHOW);
        }
        // Puts the second view to the right of the first with a gap, so a point inside other is
        // outside view and its x there exceeds view's width.
        other.GetWidget()->move(view.GetWidget()->geometry().topRight() + QPoint(50, 0));
        services.ProcessEvents();
    }
    MouseView view;
    MouseView other;
};

TEST_F(MouseTest, ButtonsAndMovesCarryClientPointsAndKeyFlags)
{
    QWidget* w = view.GetWidget();
    Send(w, QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton);
    Send(w, QEvent::MouseMove, {31, 41}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    Send(w, QEvent::MouseButtonRelease, {32, 42}, Qt::LeftButton, Qt::NoButton);
    Send(w, QEvent::MouseButtonPress, {33, 43}, Qt::RightButton, Qt::RightButton);
    using Seen = MouseView::Seen;
    // The flags give the buttons held after each event: the release has 0 because the left button
    // is already up.
    EXPECT_EQ(view.seen, (std::vector<Seen>{{WM_LBUTTONDOWN, MK_LBUTTON, {30, 40}},
                                            {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT | MK_CONTROL, {31, 41}},
                                            {WM_LBUTTONUP, 0, {32, 42}},
                                            {WM_RBUTTONDOWN, MK_RBUTTON, {33, 43}}}));
}

TEST_F(MouseTest, TheCapturingWindowGetsTheMouseWhereverItIsUntilReleased)
{
    view.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &view);
    // Delivered to other's widget on purpose: only the capture can bring it to view.
    Send(other.GetWidget(), QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::LeftButton);
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // With the capture gone this one stays with other, which is why each view ends with exactly
    // one message.
    Send(other.GetWidget(), QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::NoButton);

    ASSERT_EQ(view.seen.size(), 1u);
    // Takes {5, 6} from other's client area through the screen into view's, the coordinates a
    // captured message must carry.
    POINT expected{5, 6};
    other.ClientToScreen(&expected);
    view.ScreenToClient(&expected);
    EXPECT_EQ(view.seen[0].point, CPoint(expected));
    EXPECT_GT(view.seen[0].point.x, view.GetWidget()->width());
    EXPECT_EQ(other.seen.size(), 1u);
}

}  // namespace
