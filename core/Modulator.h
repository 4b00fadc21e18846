#pragma once
// Moves certain pitch classes of the cell and key notes by a semitone, from their base values.
// A window class only by descent: it is never created and keeps no state.
#include "platform/framework/Wnd.h"

class CModulator : public CWnd {
public:
    ~CModulator() override;

    // Works on 80 cell notes and 16 key notes. Mode 0 restores the base notes; modes 1 to 3 also
    // shift the notes of their sets.
    void ModulateNotes(int nMode, int* anCellNote, int* anKeyNote, const int* anBaseCellNote, const int* anBaseKeyNote);

    DECLARE_MESSAGE_MAP()
};
