// The dialogs over the main window: no caption, placed from its client origin, texts whole.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QPainter>

#include "ShellFixture.h"
#include "platform/Dialog.h"
#include "res/ResourceIds.h"

namespace {

constexpr int kPad = 8;

// Where the label's text puts ink, in the parent's coordinates: drawn as the label draws it, but
// with room around it and no clipping.
QRect TextInk(const QLabel* label)
{
    QImage image(label->size() + QSize(2 * kPad, 2 * kPad), QImage::Format_RGB32);
    const QColor background = label->palette().color(label->backgroundRole());
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(kPad, kPad), label->size()), int(label->alignment()) | Qt::TextDontClip,
                     label->text());
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background.rgb())
                ink |= QRect(x, y, 1, 1);
    return ink.translated(label->pos() - QPoint(kPad, kPad));
}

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
        const QObjectList stacking = window->children();  // bottom to top
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            const QRect ink = TextInk(label);
            bool covered = false;
            for (const QLabel* other : labels)
                covered =
                    covered || (stacking.indexOf(other) > stacking.indexOf(label) && other->geometry().intersects(ink));
            if (ink.right() > label->geometry().right() || ink.bottom() > label->geometry().bottom() ||
                ink.right() >= window->width() || covered)
                clipped << label->text();
        }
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
