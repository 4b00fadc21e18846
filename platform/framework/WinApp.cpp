#include "platform/framework/WinApp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/backend/Translation.h"
#include "platform/backend/X11Display.h"
#include "platform/framework/Document.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Font.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/Resources.h"
#include "platform/framework/Services.h"

namespace {
CWinApp* g_pApp = nullptr;

const char* const kRecentFileGroup = "Recent File List";

QString RecentFileKey(size_t index) { return QStringLiteral("File%1").arg(index + 1); }

// The file of a branch of the settings store, where Qt puts an organisation's application:
// "<configuration folder>/<key>/<application>.conf". Without a key the settings still live under
// the application's own name.
QString SettingsPath(const CString& key, const CString& appName)
{
    const QString app = QString::fromStdString(appName.str());
    const QString folder = key.IsEmpty() ? app : QString::fromStdString(key.str());
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + folder + '/' + app +
           QStringLiteral(".conf");
}

enum class SettingsFile { Missing, Regular, Refused };

// The store opens its file without a check: a FIFO there would block the start in that open,
// and anything but a regular file is no settings file. Such a file is said once and left alone.
SettingsFile CheckSettingsFile(const QString& path)
{
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0) {
        return SettingsFile::Missing;
    }
    if (S_ISREG(info.st_mode)) {
        return SettingsFile::Regular;
    }
    std::fprintf(stderr, "%s: the settings file '%s' is not a regular file: ignored, the defaults are used\n",
                 program_invocation_short_name, QFile::encodeName(path).constData());
    return SettingsFile::Refused;
}

// A name that is not valid UTF-8 does not survive a string: it is kept as its bytes. Other names
// stay strings, which the settings file shows as they are.
QVariant SettingForFileName(const CString& name)
{
    const QByteArray bytes = QByteArray::fromStdString(name.str());
    const QString text = QFile::decodeName(bytes);
    return QFile::encodeName(text) == bytes ? QVariant(text) : QVariant(bytes);
}

std::string FileNameFromSetting(const QVariant& setting)
{
    return setting.typeId() == QMetaType::QByteArray ? setting.toByteArray().toStdString()
                                                     : QFile::encodeName(setting.toString()).toStdString();
}

struct StandardCursorEntry {
    UINT id;
    CursorHandle handle;
};
const StandardCursorEntry kStandardCursors[] = {
    {IDC_ARROW, {0, StandardCursor::Arrow}},
    {IDC_WAIT, {0, StandardCursor::Wait}},
};

// Why a file cannot be read as the document; empty when it can.
std::string WhyUnreadable(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (access(path.c_str(), R_OK) != 0) {
        return std::strerror(errno);
    }
    return {};
}
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) : m_pPreviousApp(g_pApp)
{
    if (lpszAppName) {
        m_strAppName = lpszAppName;
    }
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    CloseAllDocuments();
    if (g_pApp == this) {
        g_pApp = m_pPreviousApp;
    }
}

CWinApp* AfxGetApp() { return g_pApp; }

BOOL CWinApp::InitInstance() { return TRUE; }

// The frame and its view go before the recent-file list is written.
int CWinApp::Run()
{
    QApplication::exec();
    CloseAllDocuments();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    if (m_nMaxMRU == 0 || m_bSettingsRefused) {
        return 0;
    }
    const QString path = SettingsPath(m_strRegistryKey, m_strAppName);
    if (CheckSettingsFile(path) == SettingsFile::Refused) {
        return 0;
    }
    QSettings settings(path, QSettings::NativeFormat);
    settings.remove(kRecentFileGroup);
    settings.beginGroup(kRecentFileGroup);
    for (size_t i = 0; i < m_recentFiles.size(); ++i) {
        settings.setValue(RecentFileKey(i), SettingForFileName(m_recentFiles[i]));
    }
    settings.endGroup();
    settings.sync();
    return 0;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    if (m_strAppName.IsEmpty()) {
        m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    }
}

// A missing or unreadable settings file simply gives an empty list. While the file is not there,
// the former branch's file is read instead; the exit then writes the list to the new one.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    QString path = SettingsPath(m_strRegistryKey, m_strAppName);
    switch (CheckSettingsFile(path)) {
    case SettingsFile::Refused:
        m_bSettingsRefused = true;
        return;
    case SettingsFile::Missing:
        if (m_strFormerRegistryKey.IsEmpty()) {
            return;
        }
        path = SettingsPath(m_strFormerRegistryKey, m_strAppName);
        if (CheckSettingsFile(path) != SettingsFile::Regular) {
            return;
        }
        break;
    case SettingsFile::Regular:
        break;
    }
    QSettings settings(path, QSettings::NativeFormat);
    settings.beginGroup(kRecentFileGroup);
    for (size_t i = 0; i < nMaxMRU; ++i) {
        const std::string path = FileNameFromSetting(settings.value(RecentFileKey(i)));
        if (!path.empty()) {
            m_recentFiles.emplace_back(path);
        }
    }
}

// Most recent first, each file once, at most the loaded number of entries.
void CWinApp::AddToRecentFileList(const CString& path)
{
    if (m_nMaxMRU == 0 || path.IsEmpty()) {
        return;
    }
    // The file system's own bytes, which need not be UTF-8.
    const CString full = std::filesystem::absolute(path.str()).lexically_normal().string();
    m_recentFiles.erase(std::remove(m_recentFiles.begin(), m_recentFiles.end(), full), m_recentFiles.end());
    m_recentFiles.insert(m_recentFiles.begin(), full);
    if (m_recentFiles.size() > m_nMaxMRU) {
        m_recentFiles.resize(m_nMaxMRU);
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.push_back(pTemplate); }

void CWinApp::CloseAllDocuments()
{
    for (CDocTemplate* t : m_templates) {
        delete t;
    }
    m_templates.clear();
    m_pMainWnd = nullptr;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    rCmdInfo.m_nShellCommand = m_strCommandLineFile.IsEmpty() ? CCommandLineInfo::FileNew : CCommandLineInfo::FileOpen;
    rCmdInfo.m_strFileName = m_strCommandLineFile;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!OnCmdMsg(ID_FILE_NEW, nullptr)) {
            OnFileNew();
        }
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen: {
        const CString& path = rCmdInfo.m_strFileName;
        if (!m_templates.empty() && m_templates.front()->OpenDocumentFile(path) != nullptr) {
            return TRUE;
        }
        // Started from a shell, the user reads there too why the program ends.
        if (const std::string why = WhyUnreadable(path.str()); !why.empty()) {
            std::fprintf(stderr, "%s: cannot open '%s': %s\n", program_invocation_short_name, path.c_str(),
                         why.c_str());
        }
        return FALSE;
    }
    case CCommandLineInfo::FileNothing:
        break;
    }
    return TRUE;
}

void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0) {
        if (m_nWaitCursor++ == 0) {
            AfxServices().SetWaitCursor(true);
        }
    } else if (nCode < 0 && m_nWaitCursor > 0 && --m_nWaitCursor == 0) {
        AfxServices().SetWaitCursor(false);
    }
}

// One handle per resource for the life of the process, so handles compare equal.
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    static std::map<UINT, CursorHandle> handles;
    if (AfxGetResources().cursors.count(nIDResource) == 0) {
        return nullptr;
    }
    auto [it, inserted] = handles.try_emplace(nIDResource, CursorHandle{nIDResource, StandardCursor::None});
    return &it->second;
}

HCURSOR CWinApp::LoadStandardCursor(UINT nIDCursor) const
{
    for (const auto& entry : kStandardCursors) {
        if (entry.id == nIDCursor) {
            return &entry.handle;
        }
    }
    return nullptr;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog)
{
    QWidget* parent = m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr;
    const QString start = fileName.IsEmpty() ? QDir::homePath() : QFile::decodeName(fileName.c_str());
    QFileDialog dialog(parent, QString(), start);
    SetUpFileDialog(dialog, bOpenFileDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return FALSE;
    }
    fileName = QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty()) {
        m_templates.front()->OpenDocumentFile(nullptr);
    }
}

void CWinApp::OnFileOpen()
{
    CString fileName;
    if (m_templates.empty() || !DoPromptFileName(fileName, TRUE)) {
        return;
    }
    m_templates.front()->OpenDocumentFile(fileName);
}

// Posted, so that the window does not go away inside the menu's own event.
void CWinApp::OnAppExit()
{
    if (m_pMainWnd) {
        m_pMainWnd->PostMessage(WM_CLOSE);
    }
}

int AfxMessageBox(const CString& text)
{
    CWinApp* app = AfxGetApp();
    const std::string caption =
        app && !app->m_strAppName.IsEmpty() ? app->m_strAppName.str() : AfxLoadString(AFX_IDS_APP_TITLE);
    return AfxServices().MessageBox(text.str(), caption);
}

CWinApp* AfxStartApp()
{
    // Qt has set the C library's locale from the environment; numbers drawn, written and parsed
    // keep the C conventions (a decimal point) whatever it is.
    std::setlocale(LC_NUMERIC, "C");
    const Language language = UserLanguage();
    UseLanguage(language);
    UseInterfaceFace(language);
    CWinApp* app = AfxGetApp();
    if (!app) {
        return nullptr;
    }
    if (app->m_strAppName.IsEmpty()) {
        app->m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    }
    QApplication::setApplicationName(QString::fromStdString(app->m_strAppName.str()));
    return app;
}

int AfxWinMain(int argc, char** argv)
{
    const std::string program = std::filesystem::path(argc > 0 ? argv[0] : "").filename().string();
    if (!ChooseX11Platform(program.c_str())) {
        return 1;
    }
    QApplication qtApp(argc, argv);
    const X11ConnectionWatch watch;
    CWinApp* app = AfxStartApp();
    if (!app) {
        return 1;
    }
    int exitCode = 1;
    if (app->InitInstance()) {
        exitCode = app->Run();
    } else {
        app->ExitInstance();
    }
    app->CloseAllDocuments();
    return exitCode;
}
