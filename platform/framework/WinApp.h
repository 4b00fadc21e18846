#pragma once
// The one application object, its start-up helpers and the message loop.
#include <vector>

#include "platform/framework/CString.h"
#include "platform/framework/CmdTarget.h"
#include "platform/framework/Cursor.h"

class CWnd;
class CDocTemplate;

class CCommandLineInfo {
public:
    enum Shell { FileNew, FileOpen, FileNothing };
    Shell m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
public:
    // Becomes the object AfxGetApp() returns until it is destroyed. Without a name of its own the
    // application takes string 57344 when it starts.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int Run();           // the message loop; returns the exit code
    virtual int ExitInstance();  // writes the recent-file list back

    void Enable3dControls() {}
    // The settings store: organisation = key, application = the app's name (string 57344).
    void SetRegistryKey(const char* lpszRegistryKey);
    // Where the settings lived before: read while the current branch has no file yet.
    void SetFormerRegistryKey(const char* lpszRegistryKey) { m_strFormerRegistryKey = lpszRegistryKey; }
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void AddToRecentFileList(const CString& path);
    const std::vector<CString>& RecentFiles() const { return m_recentFiles; }

    void AddDocTemplate(CDocTemplate* pTemplate);  // takes ownership
    // The program's options are read before the window exists; a file named among them is given
    // here, and ParseCommandLine then asks for it to be opened as the document.
    void SetCommandLineFile(const CString& path) { m_strCommandLineFile = path; }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    void DoWaitCursor(int nCode);  // 1 shows the wait cursor, -1 removes it
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(UINT nIDCursor) const;

    // Asks the user for a file name to open or to save as; FALSE when cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog);

    void OnFileNew();
    void OnFileOpen();  // asks for a file and opens it; the name goes into the recent-file list
    void OnAppExit();

    // Destroys the templates with their documents and windows (while the toolkit still runs).
    void CloseAllDocuments();

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strRegistryKey;
    CString m_strFormerRegistryKey;
    bool m_bSettingsRefused = false;  // its file is no regular file: never read nor written
    CString m_strCommandLineFile;
    std::vector<CString> m_recentFiles;
    UINT m_nMaxMRU = 0;
    std::vector<CDocTemplate*> m_templates;
    int m_nWaitCursor = 0;

private:
    CWinApp* m_pPreviousApp;
};

CWinApp* AfxGetApp();
// Message box with an OK button, captioned with the application's name.
int AfxMessageBox(const CString& text);
// The entry point: creates the Qt application, runs InitInstance and the loop.
int AfxWinMain(int argc, char** argv);
// What the entry point does once the Qt application exists: the C locale for numbers, the
// user's language and the interface face, the application's name. Null without an application.
CWinApp* AfxStartApp();
