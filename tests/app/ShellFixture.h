#pragma once
// The program's application object started as the entry point starts it, on test services, a
// recording MIDI device and a settings folder of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "RecordingOutput.h"
#include "app/MainFrm.h"
#include "app/TovarinApp.h"
#include "core/TovarinView.h"
#include "midi/MidiOut.h"
#include "res/TovarinResources.h"
#include "tests/support/TestServices.h"

// Answers the file dialog as the test says and counts the questions; marks the exit item
// through an update handler of its own, at the end of the command routing.
class TestApp : public CTovarinApp {
public:
    void OnUpdateAppExit(CCmdUI* pCmdUI)
    {
        pCmdUI->SetCheck(1);
        pCmdUI->Enable(FALSE);
    }

    BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog) override
    {
        ++prompts;
        lastPromptWasOpen = bOpenFileDialog;
        if (promptAnswer.IsEmpty()) {
            return FALSE;
        }
        fileName = promptAnswer;
        return TRUE;
    }
    CString promptAnswer;
    int prompts = 0;
    bool lastPromptWasOpen = false;

    DECLARE_MESSAGE_MAP()
};

class ShellTest : public ::testing::Test {
protected:
    // Qt reads the configuration folder once, so it is set before the first settings are read.
    static const QString& ConfigHome()
    {
        static QTemporaryDir dir;
        static const bool set = setenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit().constData(), 1) == 0;
        static const QString path = set ? dir.path() : QString();
        return path;
    }
    static QString SettingsFile() { return ConfigHome() + "/Tovarin/Tovarin.conf"; }
    // Where the settings were kept before they moved under the program's own name.
    static QString FormerSettingsFile()
    {
        return ConfigHome() + "/Local AppWizard-Generated Applications/Tovarin.conf";
    }

    void SetUp() override
    {
        QFile::remove(SettingsFile());
        QFile::remove(FormerSettingsFile());
        AfxSetServices(&services);
        midi = UseRecordingDevice();
    }

    void TearDown() override
    {
        app.reset();
        MidiSetDevices({});
        AfxSetResources(&TovarinResources());
        AfxSetServices(nullptr);
    }

    // InitInstance, then the first paint; with the tuning --tuning and --keyboard-map gave.
    void Start(const std::optional<ScalaTuning>& commandLineTuning = std::nullopt)
    {
        app = std::make_unique<TestApp>();
        app->SetCommandLineTuning(commandLineTuning);
        ASSERT_TRUE(app->InitInstance());
        services.ProcessEvents();
    }

    CMainFrame* Frame() const { return static_cast<CMainFrame*>(app->m_pMainWnd); }
    QWidget* Window() const { return Frame()->GetWidget(); }
    CTovarinView* View() const { return static_cast<CTovarinView*>(Frame()->GetActiveView()); }

    TestServices services;
    RecordingDevice* midi = nullptr;
    std::unique_ptr<TestApp> app;
};
