/*
 * Reads and writes the files behind the document. Opening reads the file whole under a size limit,
 * tells a take from a place file by its first bytes and keeps the place found until
 * TakeOpenedPlace hands it out. Saving works the other way, asking the view for its current place
 * and writing that as text. The flag m_fromTake stays set while the document comes from a MIDI
 * file, which makes OnFileSave ask for a name.
 */
#include "app/TovarinDoc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/PlaceMessages.h"
#include "app/TovarinApp.h"
#include "core/PlaceText.h"
#include "core/TovarinView.h"
#include "files/MidiFileTexts.h"
#include "files/OutputFile.h"
#include "platform/framework/WinApp.h"

const char* const kPlaceExtension = ".tovarin";

namespace {

// A take longer than anyone plays (hours of notes) is no file to read whole.
constexpr long kTakeFileMaxBytes = 16 * 1024 * 1024;

// The text of a file; a file that is no regular one (a pipe a reader would wait on) or larger
// than a place (or a take) can be is refused before reading. A folder is left to the framework,
// as a file that does not open.
struct FileText {
    // False when the path does not open or is a folder. When true, the text counts only if the
    // problem is None, as a failed read may leave part of it here.
    bool opened = false;
    PlaceProblem problem = PlaceProblem::None;
    std::string text;
};

// A take is known by its first bytes.
long MaxBytes(int fd)
{
    char start[4];
    // pread leaves the file position at the start, so the later reading still gets these bytes. An
    // empty or unreadable file gets the limit of a place.
    const ssize_t got = pread(fd, start, sizeof start, 0);
    return got > 0 && IsMidiFile(std::string_view(start, static_cast<size_t>(got))) ? kTakeFileMaxBytes
                                                                                    : kPlaceFileMaxBytes;
}

FileText ReadWholeFile(const char* path)
{
    FileText result;
    // O_NONBLOCK keeps open from waiting for the other end of a pipe, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return result;
    }
    struct stat info {};
    const bool stated = fstat(fd, &info) == 0;
    // A file whose fstat fails still counts as opened, so it is refused as unreadable below and
    // not passed to the framework.
    result.opened = !stated || !S_ISDIR(info.st_mode);
    if (!result.opened) {
        close(fd);
        return result;
    }
    const long maxBytes = stated && S_ISREG(info.st_mode) ? MaxBytes(fd) : 0;
    if (!stated || !S_ISREG(info.st_mode)) {
        result.problem = PlaceProblem::Unreadable;
    } else if (info.st_size > maxBytes) {
        result.problem = PlaceProblem::TooLarge;
    } else {
        char buffer[4096];
        ssize_t got = 0;
        // The size is tested again on the way, so a growing file adds at most one buffer beyond
        // the limit before the loop ends.
        while ((got = read(fd, buffer, sizeof buffer)) > 0 && result.text.size() <= static_cast<size_t>(maxBytes)) {
            result.text.append(buffer, static_cast<size_t>(got));
        }
        if (got < 0) {
            result.problem = PlaceProblem::Unreadable;
        } else if (result.text.size() > static_cast<size_t>(maxBytes)) {
            result.problem = PlaceProblem::TooLarge;  // it grew while being read
        }
    }
    close(fd);
    return result;
}

// The place a take was last played in: its last text event that is a place line.
PlaceReading ReadTakePlace(std::string_view bytes)
{
    const MidiFileTexts take = ReadMidiFileTexts(bytes);
    if (take.fault != MidiFileTexts::Fault::None) {
        return {std::nullopt,
                take.fault == MidiFileTexts::Fault::CutShort ? PlaceProblem::Missing : PlaceProblem::Unreadable};
    }
    // Texts that are no place lines are passed over without a message; the take is refused only
    // when none of them is one.
    for (auto text = take.texts.rbegin(); text != take.texts.rend(); ++text) {
        PlaceReading reading = ReadPlaceLine(*text);
        if (reading.place) {
            return reading;
        }
    }
    return {std::nullopt, PlaceProblem::NotAPlace};
}

}  // namespace

IMPLEMENT_DYNCREATE(CTovarinDoc, CDocument)

BEGIN_MESSAGE_MAP(CTovarinDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
END_MESSAGE_MAP()

CTovarinDoc::CTovarinDoc() = default;

CTovarinDoc::~CTovarinDoc() = default;

BOOL CTovarinDoc::OnNewDocument()
{
    // Without this the view could be given the place of a file opened earlier.
    m_openedPlace.reset();
    m_fromTake = false;
    return CDocument::OnNewDocument();
}

BOOL CTovarinDoc::OnOpenDocument(const char* path)
{
    const FileText file = ReadWholeFile(path);
    if (!file.opened) {
        // Missing or not allowed: said as the framework says it.
        return CDocument::OnOpenDocument(path);
    }
    PlaceReading reading{std::nullopt, file.problem, 0};
    const bool take = IsMidiFile(file.text);
    if (file.problem == PlaceProblem::None && !file.text.empty()) {
        reading = take ? ReadTakePlace(file.text) : ReadPlaceFile(file.text);
    }
    if (reading.problem != PlaceProblem::None) {
        AfxMessageBox(PlaceFileRefusal(path, reading));
        ReportOnStderr("cannot open " + PlaceProblemWhere(path, reading));
        return FALSE;
    }
    // Reached only by a file that was accepted; a refused one leaves both members as they were.
    m_openedPlace = reading.place;
    m_fromTake = take;
    return TRUE;
}

BOOL CTovarinDoc::OnSaveDocument(const char* path)
{
    auto* view = static_cast<CTovarinView*>(m_pView);
    if (!view) {
        return FALSE;
    }
    const std::string text = PlaceFileText(view->CurrentPlace());
    // The answer is the reason for the failure, empty when the file was written.
    const std::string why = WriteFileAtomically(path, std::vector<unsigned char>(text.begin(), text.end()));
    if (!why.empty()) {
        AfxMessageBox(PlaceSaveFailure(path, why));
        ReportOnStderr("cannot save '" + std::string(path) + "': " + why);
        return FALSE;
    }
    return TRUE;
}

std::optional<Place> CTovarinDoc::TakeOpenedPlace()
{
    // The place is handed out once: a second call gives nothing until another file has been
    // opened.
    std::optional<Place> place = m_openedPlace;
    m_openedPlace.reset();
    return place;
}

std::optional<ScalaTuning> CTovarinDoc::NewDocumentTuning() const
{
    // With no application object, or one of another class, the cast gives null and there is no
    // tuning.
    const auto* app = dynamic_cast<const CTovarinApp*>(AfxGetApp());
    return app ? app->CommandLineTuning() : std::nullopt;
}

void CTovarinDoc::OnFileSave()
{
    // An empty path leads to the dialog, which then starts in the home folder and not at the take.
    CString path = m_fromTake ? CString() : GetPathName();
    CWinApp* app = AfxGetApp();
    if (path.IsEmpty()) {
        if (!app || !app->DoPromptFileName(path, FALSE)) {
            return;
        }
        path = WithPlaceExtension(path);
    }
    // The path, the flag and the recent files change only after the write has succeeded, so a
    // failed save leaves the document with its former file.
    if (OnSaveDocument(path)) {
        SetPathName(path);
        m_fromTake = false;
        if (app) {
            app->AddToRecentFileList(path);
        }
    }
}

CString WithPlaceExtension(const CString& path)
{
    const std::string& name = path.str();
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    // The dot must lie in the last part and not begin it. In "/a.b/x" the dot at 2 is before the
    // slash at 4, and in "/a/.x" the dot at 3 is not beyond 2 + 1, so both get the extension;
    // "/a/x.y" stays as it is.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return hasExtension ? path : CString(name + kPlaceExtension);
}
