#pragma once
// The application object: start-up, the About command and the framework's new and open.
#include <optional>
#include <string>

#include "midi/ScalaTuning.h"
#include "platform/framework/WinApp.h"

class CTovarinApp : public CWinApp {
public:
    CTovarinApp();
    ~CTovarinApp() override;

    BOOL InitInstance() override;
    void OnAppAbout();

    // From the command line: a place line to show instead of a file, and a seed for the first
    // automatic performance.
    void SetCommandLinePlace(const std::string& line, std::optional<unsigned> seed);
    // The tuning the command line put on every device, which a new document returns to.
    void SetCommandLineTuning(const std::optional<ScalaTuning>& tuning) { m_commandLineTuning = tuning; }
    const std::optional<ScalaTuning>& CommandLineTuning() const { return m_commandLineTuning; }
    // A file dropped on the window opens as Ctrl+O opens it.
    void OpenDroppedFile(const CString& path);
    // The file dialogs offer place files first.
    BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog) override;

    DECLARE_MESSAGE_MAP()

private:
    std::string m_strCommandLinePlace;
    std::optional<unsigned> m_commandLineSeed;
    std::optional<ScalaTuning> m_commandLineTuning;
};
