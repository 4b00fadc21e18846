// Modal dialogs: how they end, what they do to their owner, and the data they move.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "WindowingFixture.h"
#include "platform/backend/Surface.h"
#include "platform/framework/DataExchange.h"

namespace {

// Shows an owner window before each test, for the dialogs to disable, to give the activation back
// or to be placed against.
class DialogTest : public WindowingTest {
protected:
    void SetUp() override
    {
        WindowingTest::SetUp();
        Show(owner);
    }
    RecordingView owner;
};

void Click(CDialog* dialog, int id) { QTest::mouseClick(dialog->GetDlgItem(id)->GetWidget(), Qt::LeftButton); }

struct Ending {
    const char* name;
    // Runs while the dialog is up and must end it, or DoModal would not return.
    std::function<void(CDialog*)> act;
    int result;
};

TEST_F(DialogTest, EndsByItsButtonsEscOrClosingWithTheOwnerDisabledMeanwhile)
{
    // Return stands for OK from the dialog itself, but on a focused Cancel button it presses that
    // button. Esc and closing the window both count as Cancel.
    const Ending endings[] = {
        {"OK button", [](CDialog* d) { Click(d, IDOK); }, IDOK},
        {"Cancel button", [](CDialog* d) { Click(d, IDCANCEL); }, IDCANCEL},
        {"Esc", [](CDialog* d) { QTest::keyClick(d->GetWidget(), Qt::Key_Escape); }, IDCANCEL},
        {"Return", [](CDialog* d) { QTest::keyClick(d->GetWidget(), Qt::Key_Return); }, IDOK},
        {"Return on Cancel", [](CDialog* d) { QTest::keyClick(d->GetDlgItem(IDCANCEL)->GetWidget(), Qt::Key_Return); },
         IDCANCEL},
        {"closing", [](CDialog* d) { d->GetWidget()->close(); }, IDCANCEL},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Each flag starts at the opposite of what is expected, so the checks fail if the callback
        // is never run.
        bool ownerEnabled = true;
        bool ownersChildEnabled = false;
        bool shown = false;
        // DoModal returns only when the dialog has ended, so whatever is to be seen or done
        // meanwhile goes through this callback. It is set anew in each pass because it refers to
        // that pass's variables.
        services.onModal = [&](CDialog* dialog) {
            ownerEnabled = owner.IsWindowEnabled();
            ownersChildEnabled = owner.GetDlgItem(kFormButton)->IsWindowEnabled();
            shown = dialog->GetWidget()->isVisible();
            ending.act(dialog);
        };
        CDialog dialog(kDialogTemplate, &owner);
        EXPECT_EQ(dialog.DoModal(), ending.result);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(ownerEnabled);
        EXPECT_TRUE(ownersChildEnabled);  // its own state is kept
        EXPECT_TRUE(owner.IsWindowEnabled());
        // The widget is gone after DoModal, which is why the tests copy what they need from it
        // inside the callback.
        EXPECT_EQ(dialog.GetWidget(), nullptr);
    }
}

TEST_F(DialogTest, ItsOwnerCannotBeClosedWhileItRuns)
{
    bool ownerShownAfterClose = false;
    services.onModal = [&](CDialog* dialog) {
        // Asked to close while disabled, the owner must stay visible. The same call after DoModal
        // closes it, so the refusal lasts no longer than the dialog.
        owner.GetWidget()->close();
        ownerShownAfterClose = owner.GetWidget()->isVisible();
        dialog->EndDialog(IDOK);
    };
    CDialog dialog(kDialogTemplate, &owner);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ownerShownAfterClose);
    owner.GetWidget()->close();
    EXPECT_FALSE(owner.GetWidget()->isVisible()) << "closes once the dialog is over";
}

// However the owner is activated meanwhile (a click, the window manager), the activation and the
// keyboard go back to the dialog.
TEST_F(DialogTest, ActivatingItsOwnerActivatesTheDialog)
{
    bool dialogActive = false;
    services.onModal = [&](CDialog* dialog) {
        owner.GetWidget()->activateWindow();
        // The owner's activation, then the dialog's.
        services.ProcessEvents();
        services.ProcessEvents();
        dialogActive = QApplication::activeWindow() == dialog->GetWidget();
        // The two ways out give different results. Esc goes to whichever widget has the keyboard
        // and yields IDCANCEL only if that reaches the dialog; the other branch yields IDOK, so
        // the dialog ends even when the activation failed.
        if (dialogActive)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            dialog->EndDialog(IDOK);
    };
    CDialog dialog(kDialogTemplate, &owner);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialogActive);
}

class TextDialog : public CDialog {
public:
    TextDialog() : CDialog(kDialogTemplate) {}
    // Serves both directions: pDX decides whether the member fills the edit box or is filled from
    // it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kDialogEdit, m_strText); }
    CString m_strText = "before";
};

TEST_F(DialogTest, OkReadsTheControlsBackAndCancelLeavesTheMembers)
{
    for (const int button : {IDOK, IDCANCEL}) {
        CString shownAtStart;
        services.onModal = [&](CDialog* dialog) {
            shownAtStart = dialog->GetDlgItemText(kDialogEdit);
            dialog->SetDlgItemText(kDialogEdit, "after");
            Click(dialog, button);
        };
        TextDialog dialog;
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_EQ(shownAtStart, "before");
        // The box holds "after" in both passes, but only OK copies it into the member.
        EXPECT_EQ(dialog.m_strText, button == IDOK ? "after" : "before");
    }
}

class PaintingDialog : public CDialog {
public:
    PaintingDialog() : CDialog(kDialogTemplate) {}
    void OnPaint()
    {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 5, 5, RGB(0, 0, 255));
        ++paints;
    }
    int paints = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingDialog, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(DialogTest, IsPaintedOnItsOwnSurfaceBeforeTheTestSeesIt)
{
    int paints = 0;
    COLORREF corner = 0;
    services.onModal = [&](CDialog* dialog) {
        // The cast holds because this callback is set for the PaintingDialog below and no other
        // dialog.
        paints = static_cast<PaintingDialog*>(dialog)->paints;
        // The fill covers pixels 0 to 4 each way, so (4, 4) is its last corner. It is read while
        // the dialog still has its surface.
        corner = dialog->GetSurface()->Pixel(4, 4);
        dialog->EndDialog(IDOK);
    };
    PaintingDialog dialog;
    dialog.DoModal();
    // Exactly one: the dialog has been painted when the callback runs, and showing it has not
    // painted it twice.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(corner, RGB(0, 0, 255));
}

TEST_F(DialogTest, SitsAtItsTemplatePositionFromTheOwnersClientOrigin)
{
    const DialogUnits units = DialogUnits::ForTemplate(AfxGetResources().dialogs.at(kDialogTemplate));
    POINT origin{0, 0};
    // Turns the owner's client corner into screen coordinates, the same ones in which the dialog's
    // window reports its position.
    owner.ClientToScreen(&origin);
    QPoint at;
    QSize size;
    services.onModal = [&](CDialog* dialog) {
        at = dialog->GetWidget()->pos();
        size = dialog->GetWidget()->size();
        dialog->EndDialog(IDOK);
    };
    CDialog dialog(kDialogTemplate, &owner);
    dialog.DoModal();
    // The offsets are in dialog units and are converted separately across and down, since the two
    // scales differ; the origin is already in pixels and is added afterwards.
    EXPECT_EQ(at, QPoint(origin.x + units.ToPixelsX(10), origin.y + units.ToPixelsY(10)));
    EXPECT_EQ(size, QSize(units.ToPixelsX(120), units.ToPixelsY(60)));
}

}  // namespace
