// Commands from accelerators, menu and toolbar, routed view, document, frame, application.
#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <fstream>
#include <limits>
#include <vector>

#include "ShellFixture.h"
#include "platform/framework/Dialog.h"
#include "res/ResourceIds.h"

// Drives the running program as a user would, through key clicks sent to the view, triggered menu
// and toolbar actions and messages sent to controls, then reads the outcome from the view's
// fields, the recent files, the message boxes and the recorded MIDI output. The message map adds
// an update handler for the exit command to TestApp, which one test uses to follow update routing
// up to the application. A test calls Start() or InitInstance() before it touches the view or the
// window. The answer to a file prompt has to be set before the key that raises the prompt, because
// the prompt is answered while the key is handled.
BEGIN_MESSAGE_MAP(TestApp, CTovarinApp)
    ON_UPDATE_COMMAND_UI(ID_APP_EXIT, OnUpdateAppExit)
END_MESSAGE_MAP()

namespace {

// Searches depth first. An action that opens a submenu is only descended into and is never a match
// itself. An action without data reads as 0, so 0 is no usable id here. Returns null when no
// action carries the id.
QAction* FindAction(const QList<QAction*>& actions, UINT id)
{
    for (QAction* a : actions) {
        if (a->menu()) {
            if (QAction* inner = FindAction(a->menu()->actions(), id)) {
                return inner;
            }
        } else if (!a->isSeparator() && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

class CommandTest : public ShellTest {
protected:
    QAction* MenuAction(UINT id) const { return FindAction(Window()->findChild<QMenuBar*>()->actions(), id); }
    QAction* ToolbarAction(UINT id) const { return FindAction(Window()->findChild<QToolBar*>()->actions(), id); }
    // The click goes to the view's widget rather than the window, so an accelerator has to work
    // while the view receives the keys.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods) { QTest::keyClick(View()->GetWidget(), key, mods); }

    // Settings that the view's initial update resets, and the picture and scale that it keeps.
    void ChangeViewState()
    {
        // The tempo and column set here differ from the 160 and 40 expected after an initial
        // update, so a command that does nothing cannot pass for one that reset them.
        ToolbarAction(ID_SCALE_JPN)->trigger();
        View()->m_nTempoMs = 300;
        View()->m_nDataCol = 10;
        View()->m_dSpan = 0.5;
        // Read after the toolbar command, so the later comparison is with the changed scale, not
        // with the one at start.
        scale = View()->m_strScale;
    }
    // Needs ChangeViewState() first: the tempo must go from 300 back to 160 and the column from 10
    // to 40, while the span and the scale stay as that method left them.
    void ExpectInitialUpdateRanAgain() const
    {
        EXPECT_EQ(View()->m_nTempoMs, 160);
        EXPECT_EQ(View()->m_nDataCol, 40);
        EXPECT_EQ(View()->m_dSpan, 0.5);
        EXPECT_EQ(View()->m_strScale, scale);
    }
    // A file of the test's own to open, holding that.
    QString Document(const QByteArray& content = QByteArray())
    {
        // The name is fixed, so a second call in one test would overwrite the first file. The data
        // is flushed when the local QFile closes on return, before the caller can open the path.
        const QString path = dir.filePath("song.tvr");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    CString scale;
    // A new folder for each test, deleted with its contents when the fixture goes.
    QTemporaryDir dir;
};

TEST_F(CommandTest, CtrlNRunsTheInitialUpdateAgainAndKeepsPictureAndScale)
{
    Start();
    ChangeViewState();
    // Rules out that the check for a kept scale passes by comparing two empty strings.
    ASSERT_NE(View()->m_strScale, CString());
    Key(Qt::Key_N, Qt::ControlModifier);
    ExpectInitialUpdateRanAgain();
    EXPECT_EQ(app->prompts, 0);
}

// An empty file, as earlier versions saved, holds no place: the view starts anew. Ctrl+S then
// writes the place into that file, without asking.
TEST_F(CommandTest, CtrlOOfAnEmptyFileRunsTheInitialUpdateAndCtrlSThenWritesThePlaceThere)
{
    const QString path = Document();
    Start();
    ChangeViewState();
    app->promptAnswer = path.toStdString();
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(app->lastPromptWasOpen);
    ExpectInitialUpdateRanAgain();
    ASSERT_FALSE(app->RecentFiles().empty());
    EXPECT_EQ(app->RecentFiles().front(), CString(QFileInfo(path).absoluteFilePath().toStdString()));

    // With the answer emptied, a prompt on Ctrl+S would count as cancelled. The count staying at
    // 1, from Ctrl+O alone, shows that the opened file's name was reused.
    app->promptAnswer.Empty();
    // Readable by others but not by the group is a mix that a newly created file hardly gets by
    // default, so a save that replaced the file without carrying its permissions over would show.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app->prompts, 1);
    // Qt also reports what the current user may do, as separate flags that are not part of the
    // mode set above, so they are masked out.
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode) << "kept";
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readLine().startsWith("tovarin-place 1."));
}

// The framework's initial update erases: the note line drawn while playing leaves the screen.
// The slider's text follows the tempo back too.
TEST_F(CommandTest, CtrlNAndCtrlOLeaveNoStaleStatusLine)
{
    const QString path = Document();
    Start();
    QWidget* view = View()->GetWidget();
    // The line's place is known in view coordinates, but the picture is taken of the whole window,
    // hence the mapping.
    const QRect noteLine(view->mapTo(Window(), QPoint(125, 106)), QSize(60, 12));
    const QColor back(GetRValue(View()->m_crBack), GetGValue(View()->m_crBack), GetBValue(View()->m_crBack));
    // Looks at the screen itself, because rendering the widget anew could hide pixels left over
    // from earlier drawing. A single pixel off the background colour is enough for false. A
    // failed, empty grab would count as blank, which the check before each key press catches.
    auto blank = [&] {
        const QImage shown = Window()->screen()->grabWindow(Window()->winId()).toImage().copy(noteLine);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixelColor(x, y) != back)
                    return false;
            }
        }
        return true;
    };
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_O}) {
        SCOPED_TRACE(key == Qt::Key_N ? "Ctrl+N" : "Ctrl+O");
        View()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(69, 130));
        // The slider position and the message both carry 300, so the text follows whichever of the
        // two the handler reads.
        View()->m_sliderTempo.SetPos(300);
        View()->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 300),
                            reinterpret_cast<LPARAM>(&View()->m_sliderTempo));
        services.ProcessEvents();
        // Proves that there is something to erase in this round; otherwise the checks after the
        // key could pass without the command doing anything.
        ASSERT_FALSE(blank());
        ASSERT_EQ(View()->GetDlgItemText(IDC_TEMPO_TEXT), "Sleep 300 msec ");
        app->promptAnswer = path.toStdString();
        Key(key, Qt::ControlModifier);
        services.ProcessEvents();
        EXPECT_TRUE(blank());
        EXPECT_EQ(View()->GetDlgItemText(IDC_TEMPO_TEXT), "Sleep 160 msec ");
    }
}

// After a performance a paint draws nothing until a command asks for a full repaint; the
// framework's initial update erases, so a new or an opened document asks for one.
TEST_F(CommandTest, CtrlNAndCtrlOAfterAPerformanceShowTheViewAgain)
{
    const QString path = Document();
    Start();
    // The picture in its frame, the scale graph, the cells and the keys.
    const QRect areas[] = {{0, 0, 120, 120}, {185, 54, 160, 51}, {20, 120, 320, 40}};
    // Gives one picture per area, in the order of the list, each moved from view to window
    // coordinates.
    auto shown = [&] {
        const QImage window = Window()->screen()->grabWindow(Window()->winId()).toImage();
        std::vector<QImage> parts;
        for (const QRect& area : areas)
            parts.push_back(window.copy(area.translated(View()->GetWidget()->mapTo(Window(), QPoint(0, 0)))));
        return parts;
    };
    // Both rounds are compared with this one picture, taken before any performance.
    const std::vector<QImage> started = shown();
    // Ctrl down all along: each performance ends at its first look at it.
    services.HoldKey(VK_CONTROL, 0, std::numeric_limits<std::int64_t>::max());
    for (const Qt::Key key : {Qt::Key_N, Qt::Key_O}) {
        SCOPED_TRACE(key == Qt::Key_N ? "Ctrl+N" : "Ctrl+O");
        qobject_cast<QAbstractButton*>(View()->GetDlgItem(IDC_AUTO)->GetWidget())->click();
        // Uses up paints still pending from the performance, so the redraw checked below has to
        // come from the key's command.
        services.ProcessEvents();
        app->promptAnswer = path.toStdString();
        Key(key, Qt::ControlModifier);
        services.ProcessEvents();
        EXPECT_TRUE(shown() == started) << "the view is not drawn as after the start";
    }
}

TEST_F(CommandTest, OpeningAMissingFileIsReportedAndChangesNothing)
{
    Start();
    ChangeViewState();
    app->promptAnswer = dir.filePath("missing.tvr").toStdString();
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].find("missing.tvr"), std::string::npos);
    // Still 300 and not 160: the failed open did not run the initial update.
    EXPECT_EQ(View()->m_nTempoMs, 300);
    EXPECT_TRUE(app->RecentFiles().empty());
}

TEST_F(CommandTest, AFileNamedOnTheCommandLineIsOpenedAsTheDocument)
{
    const QString path = Document();
    app = std::make_unique<TestApp>();
    // Has to come before InitInstance(), which opens the file.
    app->SetCommandLineFile(path.toStdString());
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(services.messageBoxes.empty());
    ASSERT_FALSE(app->RecentFiles().empty());
    EXPECT_EQ(app->RecentFiles().front(), CString(QFileInfo(path).absoluteFilePath().toStdString()));
    EXPECT_EQ(app->prompts, 0);
}

// A name in another encoding than UTF-8 (Latin-1 here): its bytes are the name, both ways and
// in the settings.
TEST_F(CommandTest, ANameThatIsNotUtf8IsOpenedAndSavedByItsOwnBytes)
{
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    // In UTF-8 the byte E9 must be followed by continuation bytes, which neither 't' nor '.' is,
    // so the name is invalid there and a detour through decoded text would damage it. Those two
    // characters also end the hex escapes; a hex digit in their place would be read as part of the
    // escape.
    const std::string opened = folder + "/chanson d'\xe9t\xe9.tvr";
    const std::string saved = folder + "/copie d'\xe9t\xe9.tvr";
    std::ofstream(opened).close();
    app = std::make_unique<TestApp>();
    app->SetCommandLineFile(opened);
    ASSERT_TRUE(app->InitInstance());
    services.ProcessEvents();
    app->promptAnswer = opened;
    Key(Qt::Key_O, Qt::ControlModifier);
    // Detaches the view from the opened file, so that the next Ctrl+S asks for a name instead of
    // writing to the first file.
    Key(Qt::Key_N, Qt::ControlModifier);
    app->promptAnswer = saved;
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(services.messageBoxes.empty());
    // Newest first, and the first file is listed once although it was opened twice.
    EXPECT_EQ(app->RecentFiles(), (std::vector<CString>{saved, opened}));
    EXPECT_TRUE(std::ifstream(saved).is_open());
    // The second application gets no file name, so the list it shows can only come from what the
    // first one stored.
    app->ExitInstance();
    app = std::make_unique<TestApp>();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(app->RecentFiles(), (std::vector<CString>{saved, opened})) << "after a restart";
}

// As File > Open says it; and the program then does not start, as with any failed start-up.
TEST_F(CommandTest, AMissingFileNamedOnTheCommandLineIsReportedAsFileOpenReportsIt)
{
    const std::string missing = dir.filePath("missing.tvr").toStdString();
    app = std::make_unique<TestApp>();
    app->SetCommandLineFile(missing);
    EXPECT_FALSE(app->InitInstance());
    Start();
    app->promptAnswer = missing;
    Key(Qt::Key_O, Qt::ControlModifier);
    // The boxes of both attempts are collected in order: first the command line's, then Ctrl+O's.
    ASSERT_EQ(services.messageBoxes.size(), 2u);
    EXPECT_NE(services.messageBoxes[0].find(missing), std::string::npos);
    EXPECT_EQ(services.messageBoxes[0], services.messageBoxes[1]);
}

// A name typed without an extension gets the place files' one.
TEST_F(CommandTest, CtrlSAsksForANameOnceAndWritesThePlace)
{
    const QString path = dir.filePath("saved.tovarin");
    Start();
    app->promptAnswer = dir.filePath("saved").toStdString();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(app->lastPromptWasOpen);
    ASSERT_TRUE(QFileInfo::exists(path));
    const qint64 size = QFileInfo(path).size();
    EXPECT_GT(size, 0);
    View()->m_nTempoMs = 200;
    Key(Qt::Key_S, Qt::ControlModifier);
    // The first Ctrl+S asked, the second took the name already given.
    EXPECT_EQ(app->prompts, 1);
    EXPECT_NE(QFileInfo(path).size(), 0);
    EXPECT_EQ(app->RecentFiles(), std::vector<CString>{QFileInfo(path).absoluteFilePath().toStdString()});
}

TEST_F(CommandTest, SavingWhereNoFileCanBeWrittenIsReported)
{
    Start();
    // The folder in this path is never created, so the file cannot be opened for writing.
    app->promptAnswer = dir.filePath("no-such-folder/saved.tvr").toStdString();
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_NE(services.messageBoxes[0].find("no-such-folder/saved.tvr"), std::string::npos);
    EXPECT_TRUE(app->RecentFiles().empty());
}

TEST_F(CommandTest, CancellingTheFileDialogDoesNothing)
{
    Start();
    ChangeViewState();
    // No answer was set, which the prompt treats as cancelled; the count of 2 below is one prompt
    // for each key.
    Key(Qt::Key_O, Qt::ControlModifier);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(app->prompts, 2);
    EXPECT_EQ(View()->m_nTempoMs, 300);
    EXPECT_TRUE(services.messageBoxes.empty());
}

TEST_F(CommandTest, CutAndPaneAcceleratorsDoNothing)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_F6, Qt::NoModifier},
        {Qt::Key_F6, Qt::ShiftModifier},
    };
    Start();
    ChangeViewState();
    // Starting may already have produced MIDI events, so only growth from here on counts.
    const size_t midiEvents = midi->events.size();
    for (const auto& [key, mods] : keys) {
        Key(key, mods);
    }
    services.ProcessEvents();
    EXPECT_EQ(View()->m_nTempoMs, 300);
    EXPECT_EQ(View()->m_nDataCol, 10);
    EXPECT_EQ(midi->events.size(), midiEvents);
    EXPECT_TRUE(services.messageBoxes.empty());
    EXPECT_EQ(services.modalTemplates, std::vector<UINT>{IDD_GUIDE});  // the title page at start
    EXPECT_EQ(app->prompts, 0);
}

TEST_F(CommandTest, UpdateHandlersAlongTheRoutingSetMenuItemsBeforeTheMenuShows)
{
    Start();
    QAction* exitItem = MenuAction(ID_APP_EXIT);
    ASSERT_NE(exitItem, nullptr);
    EXPECT_FALSE(exitItem->isChecked());
    // The menu is not really opened; emitting its signal by hand starts the update. The cast
    // relies on the item's parent being its menu.
    emit static_cast<QMenu*>(exitItem->parent())->aboutToShow();
    EXPECT_TRUE(exitItem->isCheckable());
    EXPECT_TRUE(exitItem->isChecked());
    EXPECT_FALSE(exitItem->isEnabled());
}

TEST_F(CommandTest, ToolbarClickReachesTheView)
{
    Start();
    ToolbarAction(ID_SCALE_JPN)->trigger();
    const CString jpn = View()->m_strScale;
    ToolbarAction(ID_SCALE_C)->trigger();
    // The two scales are compared with each other, so the test depends neither on their text nor
    // on the scale set at start.
    EXPECT_NE(View()->m_strScale, jpn);
}

class AboutBoxTest : public CommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AboutBoxTest, OpensWithoutCaptionShowsEveryTextWholeAndClosesWithOkOrEsc)
{
    const bool withOk = GetParam();
    Start();
    bool captionless = false;
    QStringList clipped;
    // Set after Start(), so the title page does not reach it. It runs while the dialog is open and
    // has to close it, or the trigger() below would not return; the results are therefore kept in
    // locals and checked afterwards.
    services.onModal = [&](CDialog* dialog) {
        captionless = !(dialog->GetWidget()->windowFlags() & Qt::WindowTitleHint);
        // The right edge of a QRect is its last column: a label at 10 that is 90 wide ends at 99
        // and still fits a dialog 100 wide, while one ending at 100 is clipped.
        for (const QLabel* label : dialog->GetWidget()->findChildren<QLabel*>()) {
            // Whole: as wide as the text, and as tall as a line with its descenders.
            if (label->width() < label->sizeHint().width() ||
                label->geometry().right() >= dialog->GetWidget()->width() ||
                (!label->text().isEmpty() && label->height() < label->fontMetrics().height()))
                clipped << label->text() +
                               QString(" (%1 < %2)").arg(label->height()).arg(label->fontMetrics().height());
        }
        if (withOk) {
            auto* ok = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK)->GetWidget());
            ASSERT_NE(ok, nullptr);
            ok->click();
        } else {
            QTest::keyClick(dialog->GetWidget(), Qt::Key_Escape);
        }
    };
    MenuAction(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(services.modalTemplates, (std::vector<UINT>{IDD_GUIDE, IDD_ABOUTBOX}));
    EXPECT_TRUE(captionless);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(" / ").toStdString();
    // The main window is disabled under a modal dialog and must be usable again once it closes.
    EXPECT_TRUE(Window()->isEnabled());
}

// Bool() yields false, then true, so instance 0 closes with Esc and instance 1 with OK.
INSTANTIATE_TEST_SUITE_P(OkAndEsc, AboutBoxTest, ::testing::Bool());

// From the File menu's exit item, or from the window's close box.
class CloseTest : public CommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseTest, ClosingDestroysTheViewWithItsMidiOutputAndEndsTheLoop)
{
    const bool fromMenu = GetParam();
    Start();
    // Without an open output at this point, the check that closing shuts it would prove nothing.
    ASSERT_TRUE(midi->isOpen);
    if (fromMenu) {
        MenuAction(ID_APP_EXIT)->trigger();
    } else {
        Window()->close();
    }
    // Lets work that closing has queued finish before the results are read.
    services.ProcessEvents();
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_FALSE(midi->isOpen);
    EXPECT_GE(midi->resets, 1);
    EXPECT_TRUE(services.messageBoxes.empty());
}

// Instance 0 uses the close box, instance 1 the menu item.
INSTANTIATE_TEST_SUITE_P(MenuAndCloseBox, CloseTest, ::testing::Bool());

}  // namespace
