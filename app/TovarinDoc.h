#pragma once
// The document: it holds no data, so files are read as nothing and saved empty.
#include "platform/Document.h"

class CTovarinDoc : public CDocument {
    DECLARE_DYNCREATE(CTovarinDoc)

public:
    CTovarinDoc();
    ~CTovarinDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;

    DECLARE_MESSAGE_MAP()
};
