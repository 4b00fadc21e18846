// The recent-file list in the user's settings: kept across a restart, never in the way of a start.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ShellFixture.h"

namespace {

// Order and repeats are kept, so this builds both the files to add and the list expected back.
std::vector<CString> Paths(std::initializer_list<const char*> names)
{
    std::vector<CString> paths;
    for (const char* name : names) {
        paths.emplace_back(std::string("/tmp/") + name);
    }
    return paths;
}

class SettingsTest : public ShellTest {
protected:
    // Runs the program once: start, first paint, add the files, close the window, exit.
    void RunOnce(const std::vector<CString>& filesToAdd, bool* viewGoneBeforeExit = nullptr)
    {
        TestApp once;
        ASSERT_TRUE(once.InitInstance());
        services.ProcessEvents();
        for (const CString& path : filesToAdd) {
            once.AddToRecentFileList(path);
        }
        once.m_pMainWnd->SendMessage(WM_CLOSE);
        // Taken before ExitInstance, so it shows what closing the window did by itself.
        if (viewGoneBeforeExit) {
            *viewGoneBeforeExit = midi->closes > 0 && once.m_pMainWnd == nullptr;
        }
        once.ExitInstance();
    }
};

TEST_F(SettingsTest, RecentFilesSurviveARestartMostRecentFirstFourAtMost)
{
    bool viewGoneBeforeExit = false;
    // Adding "a" again moves it up instead of listing it twice: c b a becomes a c b. Then d and e
    // go in front, and b drops off as the fifth.
    RunOnce(Paths({"a", "b", "c", "a", "d", "e"}), &viewGoneBeforeExit);
    EXPECT_TRUE(viewGoneBeforeExit);
    Start();
    EXPECT_EQ(app->RecentFiles(), Paths({"e", "d", "a", "c"}));
}

TEST_F(SettingsTest, ACorruptSettingsFileDoesNotStopTheStart)
{
    QDir().mkpath(QFileInfo(SettingsFile()).path());
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data holds NUL bytes, where a plain C string would end.
    file.write("\xff\xfe[Recent File List\n\0\0File1=\"unterminated\n=\n[[", 44);
    file.close();
    Start();
    ASSERT_NE(app->m_pMainWnd, nullptr);
    // The first application object goes before RunOnce makes another.
    app.reset();
    RunOnce(Paths({"x"}));
    Start();
    EXPECT_EQ(app->RecentFiles().front(), CString("/tmp/x"));
}

TEST_F(SettingsTest, AnUnwritableSettingsFolderDoesNotStopTheStartOrTheExit)
{
    QFile::remove(SettingsFile());
    QDir(ConfigHome()).rmdir("Tovarin");
    QFile blocker(ConfigHome() + "/Tovarin");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RunOnce(Paths({"y"}));
    Start();
    EXPECT_TRUE(app->RecentFiles().empty());
    QFile::remove(blocker.fileName());
}

void WriteSettings(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
}

// A user's list from before the move is read while the new file is missing, and only then: the
// exit writes the new file, and the former one is left as it was.
TEST_F(SettingsTest, TheFormerFileIsReadUntilTheNewOneIsWritten)
{
    const QByteArray former = "[Recent File List]\nFile1=/tmp/old\n";
    WriteSettings(FormerSettingsFile(), former);
    RunOnce(Paths({"new"}));
    QFile file(FormerSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), former);
    WriteSettings(FormerSettingsFile(), "[Recent File List]\nFile1=/tmp/other\n");
    Start();
    EXPECT_EQ(app->RecentFiles(), Paths({"new", "old"}));
}

// A FIFO (or a folder) where a settings file should be: said in one line, the defaults used,
// nothing opened, so nothing blocks, and nothing written over it at the exit.
TEST_F(SettingsTest, ANonRegularSettingsFileIsRefusedWithOneLine)
{
    struct Case {
        const char* what;
        QString path;
        bool fifo;
    };
    for (const Case& c : {Case{"FIFO", SettingsFile(), true}, Case{"FIFO before the move", FormerSettingsFile(), true},
                          Case{"folder", SettingsFile(), false}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(SettingsFile());
        QDir().mkpath(QFileInfo(c.path).path());
        const QByteArray name = QFile::encodeName(c.path);
        ASSERT_EQ(c.fifo ? mkfifo(name.constData(), 0600) : mkdir(name.constData(), 0700), 0);
        testing::internal::CaptureStderr();
        RunOnce(Paths({"z"}));
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string line = "settings file '" + name.toStdString() + "' is not a regular file";
        const size_t first = said.find(line);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find(line, first + 1), std::string::npos) << said;
        struct stat info {};
        ASSERT_EQ(stat(name.constData(), &info), 0);
        EXPECT_EQ(c.fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode), true);
        if (c.fifo)
            QFile::remove(c.path);
        else
            QDir().rmdir(c.path);
    }
}

}  // namespace
