// The note-name table and its copy into the view.
#include "core/NoteNames.h"

#include "core/TovarinView.h"

const char* const kNoteNames[kPitchClasses] = {
    " ﾄﾞ", "#ﾄﾞ", " ﾚ", "#ﾚ", " ﾐ", " ﾌｧ", "#ﾌｧ", " ｿ", "#ｿ", " ﾗ", "#ﾗ", " ｼ",
};

void CTovarinView::FillNoteNames()
{
    for (int n = 0; n < 128; ++n) {
        m_astrNoteName[n] = kNoteNames[n % kPitchClasses];
    }
}
