// The note-name table and its copy into the view.
#include "core/TovarinView.h"
#include "platform/backend/Translation.h"

namespace {

// The twelve pitch classes, C first: a blank or "#" and the syllable in half-width katakana.
// Black keys are named as the sharp of the white key below.
constexpr int kPitchClasses = 12;
const char* const kNoteNames[kPitchClasses] = {
    QT_TRANSLATE_NOOP("NoteNames", " ﾄﾞ"), QT_TRANSLATE_NOOP("NoteNames", "#ﾄﾞ"), QT_TRANSLATE_NOOP("NoteNames", " ﾚ"),
    QT_TRANSLATE_NOOP("NoteNames", "#ﾚ"),  QT_TRANSLATE_NOOP("NoteNames", " ﾐ"),  QT_TRANSLATE_NOOP("NoteNames", " ﾌｧ"),
    QT_TRANSLATE_NOOP("NoteNames", "#ﾌｧ"), QT_TRANSLATE_NOOP("NoteNames", " ｿ"),  QT_TRANSLATE_NOOP("NoteNames", "#ｿ"),
    QT_TRANSLATE_NOOP("NoteNames", " ﾗ"),  QT_TRANSLATE_NOOP("NoteNames", "#ﾗ"),  QT_TRANSLATE_NOOP("NoteNames", " ｼ"),
};

}  // namespace

void CTovarinView::FillNoteNames()
{
    for (int n = 0; n < kNoteCount; ++n) {
        m_astrNoteName[n] = Translated("NoteNames", kNoteNames[n % kPitchClasses]);
    }
}

const CString& CTovarinView::NoteName(int note) const
{
    static const CString none;
    return note >= 0 && note < kNoteCount ? m_astrNoteName[note] : none;
}

void CTovarinView::RelabelKeys()
{
    for (int j = 0; j < kKeyCount; ++j) {
        const int note = m_anKeyNote[j];
        if (note >= 0 && note < kNoteCount) {
            m_astrKeyLabel[j] = m_astrNoteName[note];
        }
    }
}
