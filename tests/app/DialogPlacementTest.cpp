// The dialogs over the main window: no caption, placed from its client origin, texts whole; the
// main window keeps its look under them.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "LabelInk.h"
#include "ShellFixture.h"
#include "platform/framework/Dialog.h"
#include "res/ResourceIds.h"

namespace {

struct Opening {
    const char* name;
    UINT command;
    UINT dialogTemplate;
};

void PrintTo(const Opening& o, std::ostream* os)
{
    *os << o.name;
}

class DialogPlacementTest : public ShellTest, public testing::WithParamInterface<Opening> {};

// No text loses ink at its label's right or bottom edge (descenders), at the dialog's right edge,
// or under a label stacked above it.
TEST_P(DialogPlacementTest, CaptionlessBelowTheMenuBarWithEveryTextWhole)
{
    Start();
    // The widest value texts.
    View()->m_nReverb = View()->m_nModDepth = View()->m_nChorus = 127;
    QPoint at, origin;
    bool captionless = false;
    QStringList clipped;
    int baseY = 0;
    services.onModal = [&](CDialog* dialog) {
        QWidget* window = dialog->GetWidget();
        captionless = !(window->windowFlags() & Qt::WindowTitleHint);
        at = window->pos();
        const QMenuBar* bar = Window()->findChild<QMenuBar*>();
        origin = Window()->mapToGlobal(QPoint(0, bar->geometry().bottom() + 1));
        baseY = DialogUnits::ForTemplate(AfxGetResources().dialogs.at(GetParam().dialogTemplate)).baseY;
        clipped = ClippedLabels(window);
        dialog->EndDialog(IDCANCEL);
    };
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(GetParam().command, BN_CLICKED));
    EXPECT_EQ(services.modalTemplates.back(), GetParam().dialogTemplate);
    EXPECT_TRUE(captionless);
    EXPECT_EQ(at, origin + QPoint(0, 16 * baseY / 8));
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogPlacementTest,
                         testing::Values(Opening{"Effect", ID_EFFECT, IDD_EFFECT},
                                         Opening{"Voice", ID_VOICE, IDD_VOICE},
                                         Opening{"Guide", ID_GUIDE_1, IDD_GUIDE}),
                         [](const testing::TestParamInfo<Opening>& info) { return info.param.name; });

}  // namespace

namespace {

// Disabled under the dialog, the main window's menu bar, toolbar and form controls are not greyed.
TEST_F(ShellTest, MainWindowKeepsItsLookWhileADialogIsOpen)
{
    Start();
    const QImage before = Window()->grab().toImage();
    QImage during;
    services.onModal = [&](CDialog* dialog) {
        during = Window()->grab().toImage();
        dialog->EndDialog(IDCANCEL);
    };
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EFFECT, BN_CLICKED));
    ASSERT_EQ(during.size(), before.size());
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += during.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(changed, 0) << "pixels of the main window changed";
}

// A window manager places the main window after the first paint has opened the title page.
TEST_F(ShellTest, OpenDialogFollowsItsOwnerWhenTheOwnerMoves)
{
    Start();
    const QPoint shift(40, 25);
    QPoint before, after;
    services.onModal = [&](CDialog* dialog) {
        before = dialog->GetWidget()->pos();
        Window()->move(Window()->pos() + shift);
        services.ProcessEvents();
        after = dialog->GetWidget()->pos();
        dialog->EndDialog(IDOK);
    };
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_GUIDE_2, BN_CLICKED));
    EXPECT_EQ(after - before, shift);
}

}  // namespace
