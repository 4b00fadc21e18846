// The main window: where it opens, its size and style, its menu, toolbar and layout.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWindow>
#include <ostream>
#include <string>

#include "ShellFixture.h"
#include "res/ResourceIds.h"

namespace {

// Checks the main window against fixed expected values, from its placement on the screen down to
// the drawing of a menu mark. The placement cases call PreCreateWindow on a bare frame with a
// pretended screen size, so no window has to open. The other tests start the program through
// Start() and then inspect the resulting Qt widgets; only the failing start calls InitInstance
// itself. Expected menus and toolbar buttons are tables compared by position, with id 0 standing
// for a separator.
struct ScreenCase {
    int screenWidth, screenHeight;
    int x, y;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase; a failing case then prints as "320x768 at (-25, 221)" instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.screenWidth << "x" << c.screenHeight << " at (" << c.x << ", " << c.y << ")";
}

// Where the window asks to be: the platform may keep a window's frame on the screen.
class WindowPlacementTest : public ShellTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WindowPlacementTest, CentredOnTheScreenRoundingTowardZero)
{
    // The screen size must be in place before PreCreateWindow, which works out the position from
    // it.
    services.screenWidth = GetParam().screenWidth;
    services.screenHeight = GetParam().screenHeight;
    CMainFrame frame;
    CREATESTRUCT cs;
    // Only the style goes in, so that its replacement can be seen; position and size have to come
    // from PreCreateWindow.
    cs.style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
    ASSERT_TRUE(frame.PreCreateWindow(cs));
    EXPECT_EQ(cs.style, WS_BORDER | WS_SYSMENU);
    EXPECT_EQ(cs.x, GetParam().x);
    EXPECT_EQ(cs.y, GetParam().y);
    EXPECT_EQ(cs.cx, 370);
    EXPECT_EQ(cs.cy, 325);
}

// The position is (screen - window) / 2 in integer arithmetic: (768 - 325) / 2 = 221 and (320 -
// 370) / 2 = -25, so a narrow screen gives a negative x. The 369x324 case leaves -1 / 2, which
// must give 0; rounding down would give -1.
INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacementTest,
                         ::testing::Values(ScreenCase{1024, 768, 327, 221}, ScreenCase{320, 768, -25, 221},
                                           ScreenCase{1280, 1025, 455, 350}, ScreenCase{369, 324, 0, 0}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the suffix leaves out the possibly negative position,
                             // and two cases cannot share a screen size.
                             return "Screen" + std::to_string(info.param.screenWidth) + "x" +
                                    std::to_string(info.param.screenHeight);
                         });

TEST_F(ShellTest, TheWholeWindowIs370By325AtItsPlace)
{
    Start();
    EXPECT_EQ(Window()->frameGeometry(), QRect(327, 221, 370, 325));
}

TEST_F(ShellTest, CaptionAloneCloseBoxOnlyAndNoResizing)
{
    Start();
    EXPECT_EQ(Window()->windowTitle(), "Tovarin");
    EXPECT_FALSE(Window()->windowIcon().isNull());
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());
    const Qt::WindowFlags flags = Window()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

// Qt's own title bar under Wayland offers minimise whatever the style, and a compositor without a
// task bar keeps a minimised window out of reach.
TEST_F(ShellTest, MinimisedComesStraightBack)
{
    Start();
    // The state is set on the QWindow, below the widget, and the events are then run so that the
    // program can react to the change.
    Window()->windowHandle()->setWindowState(Qt::WindowMinimized);
    services.ProcessEvents();
    EXPECT_EQ(Window()->windowHandle()->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(Window()->isVisible());
}

struct Item {
    const char* text;
    UINT id;  // 0: separator
};
struct Popup {
    const char* title;
    std::vector<Item> items;
};

TEST_F(ShellTest, MenuTextsIdsAndOrder)
{
    const std::vector<Popup> expected = {
        {"ﾌｧｲﾙ(&F)", {{"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665}}},
        {"ﾍﾙﾌﾟ(&H)",
         {{"ﾊﾞｰｼﾞｮﾝ情報 (&A)...", 57664},
          {"", 0},
          {"１．音の出し方......", 32777},
          {"２．画像の拡大方法.....", 32778},
          {"３．コントロールの使い方....", 32779},
          {"４．音色/効果........", 32787},
          {"５．自動演奏......", 32788},
          {"６．その他の機能.....", 32789},
          {"７．お読み下さい.....", 32790},
          {"８．作者のﾎｰﾑﾍﾟｰｼﾞへ...", 32791}}},
        {"AUTO", {{"1/1", 32782}, {"3/1", 32783}, {"4/1", 32784}}},
    };
    Start();
    auto* bar = Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> popups = bar->actions();
    // The counts are asserted before the loops, because the indexing below relies on both lists
    // being equally long.
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(expected.size()));
    for (size_t p = 0; p < expected.size(); ++p) {
        QMenu* menu = popups[static_cast<qsizetype>(p)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title().toStdString(), expected[p].title);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[p].items.size())) << expected[p].title;
        for (size_t i = 0; i < expected[p].items.size(); ++i) {
            QAction* action = items[static_cast<qsizetype>(i)];
            const Item& want = expected[p].items[i];
            EXPECT_EQ(action->isSeparator(), want.id == 0) << want.text;
            EXPECT_EQ(action->text().toStdString(), want.text);
            if (want.id != 0) {
                EXPECT_EQ(action->data().toUInt(), want.id) << want.text;
                // No menu is opened in this test, so these are the states before aboutToShow;
                // TestApp's own update handler is there to check and disable the exit item.
                EXPECT_FALSE(action->isChecked()) << want.text;
                EXPECT_TRUE(action->isEnabled()) << want.text;
            }
        }
    }
}

// One row of a menu as it is drawn.
QImage Row(QMenu* menu, QAction* action)
{
    // The menu is never popped up, so it is given its full size first for the row to lie inside
    // the grabbed area.
    menu->resize(menu->sizeHint());
    return menu->grab(menu->actionGeometry(action)).toImage();
}

// As the meter's update handlers leave them: an unchecked meter is drawn as an item that cannot
// be checked at all, and the checked one is not.
TEST_F(ShellTest, OnlyTheCheckedMeterShowsAMark)
{
    Start();
    QMenu* menu = Window()->findChild<QMenuBar*>()->actions().back()->menu();
    // Emitting the signal runs the update handlers without putting a popup on the screen.
    emit menu->aboutToShow();
    const QList<QAction*> meters = menu->actions();
    ASSERT_EQ(meters.size(), 3);
    ASSERT_TRUE(meters[0]->isChecked());
    std::vector<QImage> shown;
    for (QAction* meter : meters)
        shown.push_back(Row(menu, meter));
    // The menu keeps room for a mark while any of its items can be checked.
    meters[1]->setCheckable(false);
    // The first meter stays checkable here, which keeps the mark column, so the rows can be
    // compared pixel by pixel.
    meters[2]->setCheckable(false);
    EXPECT_EQ(Row(menu, meters[1]), shown[1]) << "3/1";
    EXPECT_EQ(Row(menu, meters[2]), shown[2]) << "4/1";
    // Another item must be checkable before the first one stops being so; otherwise the column
    // could vanish and the images differ by a shifted text rather than by the mark.
    meters[1]->setCheckable(true);
    meters[0]->setCheckable(false);
    EXPECT_NE(Row(menu, meters[0]), shown[0]) << "1/1";
}

TEST_F(ShellTest, ToolbarButtonsSeparatorsAndTooltips)
{
    struct Button {
        UINT id;
        const char* tooltip;
    };
    const std::vector<Button> expected = {
        {32771, "画像を初期値にする"},
        {0, ""},
        {32776, "は調"},
        {32772, "和風"},
        {32780, "陰音階"},
        {32781, "陽音階"},
        {32773, "ドリアン"},
        {32774, "沖縄"},
        {32775, "ジプシー"},
        {0, ""},
        {32786, "音色"},
        {32785, "効果"},
    };
    Start();
    auto* toolBar = Window()->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->iconSize(), QSize(16, 15));
    const QList<QAction*> actions = toolBar->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->isSeparator(), expected[i].id == 0) << i;
        if (expected[i].id != 0) {
            EXPECT_EQ(action->data().toUInt(), expected[i].id);
            EXPECT_EQ(action->toolTip().toStdString(), expected[i].tooltip);
            // QIcon::actualSize may return less than was asked but never more, so equality shows
            // that the image is not smaller than 16x15.
            EXPECT_EQ(action->icon().actualSize(QSize(16, 15)), QSize(16, 15));
        }
    }
}

TEST_F(ShellTest, ToolbarAtTheTopAndTheViewFillsTheRest)
{
    Start();
    auto* bar = Window()->findChild<QMenuBar*>();
    auto* toolBar = Window()->findChild<QToolBar*>();
    const QRect view = View()->GetWidget()->geometry();
    // QRect::bottom() is top + height - 1, the last row inside, so the neighbour below starts at
    // bottom + 1 with neither gap nor overlap.
    EXPECT_EQ(toolBar->geometry().top(), bar->geometry().bottom() + 1);
    EXPECT_EQ(view.top(), toolBar->geometry().bottom() + 1);
    EXPECT_EQ(view.left(), 0);
    EXPECT_EQ(view.width(), Window()->width());
    EXPECT_EQ(view.bottom(), Window()->height() - 1);
}

TEST_F(ShellTest, AToolbarThatCannotLoadEndsTheStart)
{
    // A copy is emptied, so the program's own resources keep their toolbar; TearDown selects them
    // again for the next test.
    Resources withoutToolbar = TovarinResources();
    withoutToolbar.toolbars.clear();
    AfxSetResources(&withoutToolbar);
    // Start() would not do here, since it asserts that InitInstance succeeds.
    app = std::make_unique<TestApp>();
    EXPECT_FALSE(app->InitInstance());
    // The failed start must leave no main window behind and ask for no message box.
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_TRUE(services.messageBoxes.empty());
}

}  // namespace
