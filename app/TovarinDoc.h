#pragma once
// The document: it holds the place of its file. Opening reads the place for the view to show;
// saving writes the view's place to the file the document came from, or asks for one.
#include <optional>

#include "core/PlaceKeeper.h"
#include "platform/framework/Document.h"

class CTovarinDoc : public CDocument, public PlaceKeeper {
    DECLARE_DYNCREATE(CTovarinDoc)

public:
    CTovarinDoc();
    ~CTovarinDoc() override;

    BOOL OnNewDocument() override;
    // An empty file holds no place (earlier versions saved nothing): the view starts anew as
    // after a new document. A take (a MIDI file of --record) holds the places it was played in:
    // the last one is opened. A file that is not a place is refused with a box and a line on
    // standard error.
    BOOL OnOpenDocument(const char* path) override;
    BOOL OnSaveDocument(const char* path) override;
    std::optional<Place> TakeOpenedPlace() override;
    std::optional<ScalaTuning> NewDocumentTuning() const override;

    // Ctrl+S: the document's own file, without a dialog; a new document, or one opened from a
    // take (which a place must not overwrite), asks for a name, and a name without an extension
    // gets the place files' one.
    void OnFileSave();

    DECLARE_MESSAGE_MAP()

private:
    std::optional<Place> m_openedPlace;
    bool m_fromTake = false;
};

// The extension of place files, with its dot.
extern const char* const kPlaceExtension;
// The name as given, with the extension added when its last part has none.
CString WithPlaceExtension(const CString& path);
