#pragma once
// Documents, runtime classes and the single-document template.
#include <functional>

#include "platform/framework/CString.h"
#include "platform/framework/CmdTarget.h"

class CFrameWnd;
class CView;
class CDocument;

// A class that the framework can create by name.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();
    CCmdTarget* CreateObject() const { return m_pfnCreateObject(); }
};

#define DECLARE_DYNCREATE(className)             \
public:                                          \
    static const CRuntimeClass class##className; \
    static CCmdTarget* CreateObject();

// clang-format off
#define IMPLEMENT_DYNCREATE(className, baseClass)                   \
    CCmdTarget* className::CreateObject() { return new className; } \
    const CRuntimeClass className::class##className{#className, &className::CreateObject};
// clang-format on

#define RUNTIME_CLASS(className) (&className::class##className)

// Storing or loading one document's file.
class CArchive {
public:
    explicit CArchive(bool storing) : m_bStoring(storing) {}
    BOOL IsStoring() const { return m_bStoring; }

private:
    bool m_bStoring;
};

class CDocument : public CCmdTarget {
public:
    virtual BOOL OnNewDocument();                   // forgets the path
    virtual BOOL OnOpenDocument(const char* path);  // Serialize with a loading archive
    virtual BOOL OnSaveDocument(const char* path);  // Serialize with a storing archive, to the file
    virtual void Serialize(CArchive& ar);
    void SetPathName(const CString& path) { m_strPathName = path; }
    const CString& GetPathName() const { return m_strPathName; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // Every view gets OnInitialUpdate.
    void UpdateFrameViews();

    // File-save command (ID_FILE_SAVE) asks for a name until the document has written a file
    // itself: the file it was opened from may hold what it could not read.
    void OnFileSave();

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strPathName;
    CView* m_pView = nullptr;

private:
    bool m_bPathWritten = false;
};

class CDocTemplate : public CCmdTarget {
public:
    virtual ~CDocTemplate() = default;
    virtual CDocument* OpenDocumentFile(const char* path) = 0;  // null path: a new document
};

// One document, one frame, one view for the life of the process; new and open reuse them.
class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(const char* path) override;
    CDocument* GetDocument() const { return m_pOnlyDoc; }
    CFrameWnd* GetFrame() const { return m_pFrame; }

private:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CDocument* m_pOnlyDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
