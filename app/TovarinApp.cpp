/*
 * Starts the application and provides its file dialogs. InitInstance prepares the settings,
 * registers the document template and lets the framework process the command line; only then does
 * it hand the view the place and the seed given there, and show the window. SetCommandLinePlace
 * therefore has to be called before InitInstance. Dropped files are opened through the same
 * template.
 */
#include "app/TovarinApp.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "app/AboutDlg.h"
#include "app/MainFrm.h"
#include "app/PlaceMessages.h"
#include "app/TovarinDoc.h"
#include "core/PlaceText.h"
#include "core/TovarinView.h"
#include "platform/backend/Translation.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "res/ResourceIds.h"

namespace {
// The branch of the settings store that holds the framework's recent-file list: the program's
// own name, and the name of the branch it had before.
const char* const kRegistryKey = "Tovarin";
const char* const kFormerRegistryKey = "Local AppWizard-Generated Applications";
constexpr UINT kRecentFileCount = 4;

const char* const kPlaceFilter = QT_TRANSLATE_NOOP("Messages", "Tovarin の場所 (*.tovarin)");
const char* const kAllFilesFilter = QT_TRANSLATE_NOOP("Messages", "すべてのファイル (*)");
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
    // The recent files are kept under the registry key, so both keys are set before this.
    LoadStdProfileSettings(kRecentFileCount);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTovarinDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CTovarinView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) {
        return FALSE;
    }
    // The casts are unchecked: they rely on the frame and view classes named in the template
    // above, and on the framework having made the window by now.
    auto* view = static_cast<CTovarinView*>(static_cast<CFrameWnd*>(m_pMainWnd)->GetActiveView());
    if (!m_strCommandLinePlace.empty()) {
        const PlaceReading reading = ReadPlaceLine(m_strCommandLinePlace);
        // A line that is no place ends the start with FALSE before this function shows the window,
        // and the reason goes to a box and to standard error.
        if (!reading.place) {
            AfxMessageBox(PlaceLineRefusal(PlaceLineSource::CommandLine, reading));
            ReportOnStderr("cannot read the place of --place: " + std::string(PlaceProblemText(reading.problem)));
            return FALSE;
        }
        view->ShowPlace(*reading.place);
    }
    // The seed does not depend on a place line: it reaches the view with or without one.
    if (m_commandLineSeed) {
        view->UseSeedOnce(*m_commandLineSeed, true);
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

void CTovarinApp::SetCommandLinePlace(const std::string& line, std::optional<unsigned> seed)
{
    m_strCommandLinePlace = line;
    m_commandLineSeed = seed;
}

void CTovarinApp::OpenDroppedFile(const CString& path)
{
    // Until InitInstance has registered the template there is nothing to open a file with, and the
    // path is ignored.
    if (!m_templates.empty()) {
        m_templates.front()->OpenDocumentFile(path);
    }
}

BOOL CTovarinApp::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog)
{
    // The name passed in is where the dialog starts, or the home folder when it is empty. It is
    // replaced only when a file is chosen; a cancelled dialog leaves it as it was and returns
    // FALSE.
    QWidget* parent = m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr;
    const QString start = fileName.IsEmpty() ? QDir::homePath() : QFile::decodeName(fileName.c_str());
    // Qt separates filters by two semicolons and starts with the first.
    const QString filter =
        TranslatedText("Messages", kPlaceFilter) + ";;" + TranslatedText("Messages", kAllFilesFilter);
    const QString chosen = bOpenFileDialog ? QFileDialog::getOpenFileName(parent, QString(), start, filter)
                                           : QFileDialog::getSaveFileName(parent, QString(), start, filter);
    if (chosen.isEmpty()) {
        return FALSE;
    }
    fileName = QFile::encodeName(chosen).toStdString();
    return TRUE;
}
