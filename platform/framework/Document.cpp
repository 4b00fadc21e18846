#include "platform/framework/Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/backend/Translation.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

namespace {

// Whether the path opens that way as a file (a folder does not); it is closed again, as the
// document reads and writes nothing.
bool OpensAsFile(const char* path, int flags)
{
    const int fd = open(path, flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool file = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    close(fd);
    return file;
}

CString ShownName(const char* path) { return QFile::decodeName(path).toUtf8().toStdString(); }

}  // namespace

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
END_MESSAGE_MAP()

BOOL CDocument::OnNewDocument()
{
    m_strPathName.Empty();
    m_bPathWritten = false;
    return TRUE;
}

// Named by the file system's own bytes, which need not be UTF-8: opened with them as they are,
// decoded only to be shown.
BOOL CDocument::OnOpenDocument(const char* path)
{
    if (!OpensAsFile(path, O_RDONLY)) {
        AfxMessageBox(Translated("Messages", "ファイルを開けません。\n") + ShownName(path));
        return FALSE;
    }
    m_bPathWritten = false;
    CArchive ar(false);
    Serialize(ar);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path)
{
    if (!OpensAsFile(path, O_WRONLY | O_CREAT | O_TRUNC)) {
        AfxMessageBox(Translated("Messages", "ファイルを保存できません。\n") + ShownName(path));
        return FALSE;
    }
    CArchive ar(true);
    Serialize(ar);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::AddView(CView* view)
{
    m_pView = view;
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    if (m_pView == view) {
        m_pView = nullptr;
        view->m_pDocument = nullptr;
    }
}

void CDocument::UpdateFrameViews()
{
    if (m_pView) {
        m_pView->OnInitialUpdate();
    }
}

void CDocument::OnFileSave()
{
    CString path = m_strPathName;
    CWinApp* app = AfxGetApp();
    if (!m_bPathWritten && (!app || !app->DoPromptFileName(path, FALSE))) {
        return;
    }
    if (OnSaveDocument(path)) {
        SetPathName(path);
        m_bPathWritten = true;
        if (app) {
            app->AddToRecentFileList(path);
        }
    }
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

// The frame goes first: its view still belongs to the document.
CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pFrame;
    delete m_pOnlyDoc;
}

// The one document, frame and view are made on first use and reused afterwards; either way the
// view gets its initial update.
CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path)
{
    const bool createdDoc = m_pOnlyDoc == nullptr;
    if (createdDoc) {
        m_pOnlyDoc = static_cast<CDocument*>(m_pDocClass->CreateObject());
    }
    const bool createdFrame = m_pFrame == nullptr;
    if (createdFrame) {
        m_pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
        if (!m_pFrame->LoadFrame(m_nIDResource, m_pOnlyDoc, m_pViewClass)) {
            delete m_pFrame;
            m_pFrame = nullptr;
            if (createdDoc) {
                delete m_pOnlyDoc;
                m_pOnlyDoc = nullptr;
            }
            return nullptr;
        }
    }
    const BOOL loaded = path ? m_pOnlyDoc->OnOpenDocument(path) : m_pOnlyDoc->OnNewDocument();
    if (!loaded) {
        if (createdFrame) {
            delete m_pFrame;
            m_pFrame = nullptr;
        }
        return nullptr;
    }
    CWinApp* app = AfxGetApp();
    if (path) {
        m_pOnlyDoc->SetPathName(path);
        if (app) {
            app->AddToRecentFileList(path);
        }
    }
    if (createdFrame && app && !app->m_pMainWnd) {
        app->m_pMainWnd = m_pFrame;
    }
    m_pOnlyDoc->UpdateFrameViews();
    return m_pOnlyDoc;
}
