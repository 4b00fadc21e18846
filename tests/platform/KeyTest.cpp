// Every key-down, auto-repeats included, reaches PreTranslateMessage of the window with the focus
// and its parents before the window itself sees it.
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "WindowingFixture.h"

namespace {

// Records what passes through PreTranslateMessage and can swallow one chosen key, so a test can
// tell whether a key was seen and whether it also had its effect.
class KeyView : public RecordingView {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        seen.push_back(pMsg->wParam);
        // Bit 30 of lParam tells whether the key was already down, so it is 1 for an auto-repeat.
        repeats.push_back((pMsg->lParam >> 30) & 1);
        // TRUE stops the message here. With eaten at 0 no key matches and all of them pass on.
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == eaten;
    }
    void OnGo() { ++clicks; }
    std::vector<WPARAM> seen;
    std::vector<int> repeats;
    WPARAM eaten = 0;
    int clicks = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyView, RecordingView)
    ON_BN_CLICKED(kFormButton, OnGo)
END_MESSAGE_MAP()

class KeyTest : public WindowingTest {
protected:
    void SetUp() override
    {
        WindowingTest::SetUp();
        Show(view);
    }
    // Sends one key-down straight to the widget, with no release and before returning. Unlike a
    // QTest click it can mark the event as an auto-repeat.
    void Press(QWidget* to, Qt::Key key, const QString& text, bool autoRepeat = false,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
        QCoreApplication::sendEvent(to, &press);
    }
    KeyView view;
};

TEST_F(KeyTest, LettersArriveAsUpperCaseCodesWithEachAutoRepeat)
{
    Press(view.GetWidget(), Qt::Key_B, "b");
    Press(view.GetWidget(), Qt::Key_B, "B", false, Qt::ShiftModifier);
    Press(view.GetWidget(), Qt::Key_M, "m");
    Press(view.GetWidget(), Qt::Key_M, "m", true);
    Press(view.GetWidget(), Qt::Key_M, "m", true);
    // The code names the key and not the character: "b" and "B" with Shift both arrive as 'B'.
    EXPECT_EQ(view.seen, (std::vector<WPARAM>{'B', 'B', 'M', 'M', 'M'}));
    EXPECT_EQ(view.repeats, (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(KeyTest, ADisabledWindowGetsNoKeys)
{
    view.EnableWindow(FALSE);
    Press(view.GetWidget(), Qt::Key_P, "p");
    EXPECT_TRUE(view.seen.empty());
}

// A message box over a dialog has the dialog's window as its parent widget.
TEST_F(KeyTest, AWindowOfItsOwnOverTheWindowTakesItsOwnKeys)
{
    // The dialog flag makes this a window of its own although it has a parent widget, and its keys
    // must stop there.
    QWidget box(view.GetWidget(), Qt::Dialog);
    QPushButton ok(&box);
    box.show();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
        QTest::keyClick(&ok, key);
    EXPECT_TRUE(view.seen.empty());
}

TEST_F(KeyTest, AKeyForAChildIsSeenByItsParentFirstAndTrueEatsIt)
{
    QWidget* button = view.GetDlgItem(kFormButton)->GetWidget();
    // Space presses a focused button in Qt. Swallowed by the parent, it is seen but causes no
    // click.
    view.eaten = ' ';
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(view.seen, std::vector<WPARAM>{' '});
    EXPECT_EQ(view.clicks, 0);

    // With nothing swallowed, the same key is seen again and now reaches the button, which sends
    // its click to the view.
    view.eaten = 0;
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(view.seen.size(), 2u);
    EXPECT_EQ(view.clicks, 1);
}

TEST_F(WindowingTest, AKeyTypedIntoTheWindowOfAViewsParentGoesToTheView)
{
    RecordingView parent;
    ASSERT_TRUE(parent.Create(nullptr, AFX_IDW_PANE_FIRST));
    KeyView view;
    ASSERT_TRUE(view.Create(&parent, AFX_IDW_PANE_FIRST));
    parent.ShowWindow(SW_SHOW);
    services.ProcessEvents();
    // Goes to the native window and not to a widget, so the test leaves it to the key handling to
    // find the view.
    QTest::keyClick(parent.GetWidget()->windowHandle(), Qt::Key_P);
    EXPECT_EQ(view.seen, std::vector<WPARAM>{'P'});
}

}  // namespace
