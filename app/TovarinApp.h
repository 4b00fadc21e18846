#pragma once
// The application object: start-up, the About command and the framework's new and open.
#include <optional>
#include <string>

#include "platform/WinApp.h"

class CTovarinApp : public CWinApp {
public:
    CTovarinApp();
    ~CTovarinApp() override;

    BOOL InitInstance() override;
    void OnAppAbout();

    // From the command line: a place line to show instead of a file, and a seed for the first
    // automatic performance.
    void SetCommandLinePlace(const std::string& line, std::optional<unsigned> seed);
    // A file dropped on the window opens as Ctrl+O opens it.
    void OpenDroppedFile(const CString& path);
    // The file dialogs offer place files first.
    BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog) override;

    DECLARE_MESSAGE_MAP()

private:
    std::string m_strCommandLinePlace;
    std::optional<unsigned> m_commandLineSeed;
};
