// The toolbar in a real X server, driven by xdotool as a person would.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "platform/backend/WndWidget.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "res/ResourceIds.h"
#include "tests/x11/PlacedWidget.h"
#include "tests/x11/ScreenTools.h"

namespace {

constexpr int kWidth = 370;
constexpr int kHeight = 300;
constexpr int kWaitForServerMs = 5000;
constexpr int kSettleMs = 300;

// A window with the program's toolbar, whose Voice button opens a dialog that the test drives.
class ToolBarHost : public CWnd {
public:
    ToolBarHost()
    {
        WndWidget* widget = PlacedWidget(kWidth, kHeight);
        widget->setWindowTitle("Host");
        CreateWidget(widget, nullptr, 0);
        toolBar.Create(this);
        toolBar.LoadToolBar(IDR_MAINFRAME);
        // The size hint is read after the buttons are loaded, so that the height fits them.
        toolBar.GetWidget()->setGeometry(0, 0, kWidth, toolBar.GetWidget()->sizeHint().height());
        ShowWindow(SW_SHOW);
    }
    // Runs inside the click's handler and counts in told only after DoModal returns, so told == 1
    // means the dialog has closed.
    void OnVoice()
    {
        CDialog dialog(IDD_ABOUTBOX, this);
        // DoModal holds this handler until the dialog closes, so the driving is queued beforehand
        // and runs from the dialog's own event loop, when OK has its place on the screen.
        QTimer::singleShot(0, [&] {
            QWidget* ok = dialog.GetDlgItem(IDOK)->GetWidget();
            whileOpen(ok->mapToGlobal(ok->rect().center()));
        });
        dialog.DoModal();
        ++told;
    }
    // Gets the centre of OK in screen coordinates; must be set before Voice is clicked, as calling
    // an empty std::function throws.
    std::function<void(const QPoint&)> whileOpen;
    // Finds the button through its action, whose data holds the command ID; null if no action has
    // that ID.
    QToolButton* Button(UINT id) const
    {
        auto* bar = qobject_cast<QToolBar*>(toolBar.GetWidget());
        for (QAction* action : bar->actions()) {
            if (action->data().toUInt() == id)
                return qobject_cast<QToolButton*>(bar->widgetForAction(action));
        }
        return nullptr;
    }
    CToolBar toolBar;
    int told = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolBarHost, CWnd)
    ON_COMMAND(ID_VOICE, OnVoice)
END_MESSAGE_MAP()

// The user clicks the button, then the dialog's OK, and moves on: the button, no longer under
// the pointer, shows no hover frame.
TEST(X11ToolBarTest, AButtonsHoverFrameGoesWhenADialogClosedOverIt)
{
    ToolBarHost host;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.GetWidget()));
    QToolButton* voice = host.Button(ID_VOICE);
    ASSERT_NE(voice, nullptr);
    const QPoint onButton = voice->mapToGlobal(voice->rect().center());
    const QPoint away = host.GetWidget()->mapToGlobal(QPoint(kWidth / 2, kHeight - 20));
    const QRect buttonOnScreen(voice->mapToGlobal(QPoint(0, 0)), voice->size());
    // The pointer is parked near the window's bottom first, so that the reference picture holds no
    // hover frame.
    Xdotool({"mousemove", QString::number(away.x()), QString::number(away.y())});
    QTest::qWait(kSettleMs);
    const QByteArray plain = ScreenPixels(buttonOnScreen, "rgb");
    Xdotool({"mousemove", QString::number(onButton.x()), QString::number(onButton.y())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return voice->underMouse(); }, kWaitForServerMs));
    QTest::qWait(kSettleMs);
    // Without a visible frame here, the comparison at the end would pass without proving anything.
    ASSERT_NE(ScreenPixels(buttonOnScreen, "rgb"), plain) << "no hover frame to begin with";

    // While the dialog is up, as the user reads it.
    host.whileOpen = [&](const QPoint& okButton) {
        QTest::qWait(kSettleMs);
        Xdotool({"mousemove", QString::number(okButton.x()), QString::number(okButton.y())});
        QTest::qWait(kSettleMs);
        Xdotool({"click", "1"});
    };
    // The pointer still rests on Voice. The wait below processes the click, so the whole dialog,
    // with whileOpen inside it, runs nested in that wait.
    Xdotool({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.told == 1; }, kWaitForServerMs));
    QTest::qWait(kSettleMs);
    Xdotool({"mousemove", QString::number(away.x()), QString::number(away.y())});
    QTest::qWait(kSettleMs);
    // Both are checked: Qt's own idea of where the pointer is, and the pixels that the X server
    // really shows.
    EXPECT_FALSE(voice->underMouse());
    EXPECT_EQ(ScreenPixels(buttonOnScreen, "rgb"), plain);
}

}  // namespace
