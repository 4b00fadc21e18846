// The recent-file list in the user's settings: kept across a restart, never in the way of a start.
#include <QDir>
#include <QFile>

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
    // rmdir removes only an empty folder, so the settings file goes first.
    QDir(ConfigHome()).rmdir("Local AppWizard-Generated Applications");
    QFile blocker(ConfigHome() + "/Local AppWizard-Generated Applications");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RunOnce(Paths({"y"}));
    Start();
    EXPECT_TRUE(app->RecentFiles().empty());
    // The configuration folder is shared by later tests, and SetUp removes only the settings file.
    QFile::remove(blocker.fileName());
}

}  // namespace
