/*
 * Gives the framework a document class it can create at run time, whose archive step transfers
 * nothing in either direction.
 */
#include "app/TovarinDoc.h"

IMPLEMENT_DYNCREATE(CTovarinDoc, CDocument)

BEGIN_MESSAGE_MAP(CTovarinDoc, CDocument)
END_MESSAGE_MAP()

CTovarinDoc::CTovarinDoc() = default;

CTovarinDoc::~CTovarinDoc() = default;

BOOL CTovarinDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void CTovarinDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // nothing to store
    } else {
        // nothing to load
    }
}
