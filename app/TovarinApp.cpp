#include "app/TovarinApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrm.h"
#include "app/TovarinDoc.h"
#include "core/TovarinView.h"
#include "platform/Document.h"
#include "res/ResourceIds.h"

namespace {
// The branch of the settings store that holds the framework's recent-file list: the program's
// own name, and the name of the branch it had before.
const char* const kRegistryKey = "Tovarin";
const char* const kFormerRegistryKey = "Local AppWizard-Generated Applications";
constexpr UINT kRecentFileCount = 4;
}  // namespace

BEGIN_MESSAGE_MAP(CTovarinApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

// The name comes from the string table when the program starts.
CTovarinApp::CTovarinApp() = default;

CTovarinApp::~CTovarinApp() = default;

BOOL CTovarinApp::InitInstance()
{
    Enable3dControls();
    SetRegistryKey(kRegistryKey);
    SetFormerRegistryKey(kFormerRegistryKey);
    LoadStdProfileSettings(kRecentFileCount);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTovarinDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CTovarinView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) {
        return FALSE;
    }
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CTovarinApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
