// Accelerators 128. New and open are the application's, save the document's; copy, paste,
// undo and redo (Ctrl+Shift+Z) the frame's; cut and the pane commands have no handler and do
// nothing.
#include "res/TemplatesInternal.h"

std::vector<Accelerator> MainAccelerators()
{
    // key, ctrl, shift, alt, command
    return {
        {'N', true, false, false, ID_FILE_NEW},
        {'O', true, false, false, ID_FILE_OPEN},
        {'S', true, false, false, ID_FILE_SAVE},
        {'Z', true, false, false, ID_EDIT_UNDO},
        {VK_BACK, false, false, true, ID_EDIT_UNDO},
        {'Z', true, true, false, ID_EDIT_REDO},
        {'X', true, false, false, ID_EDIT_CUT},
        {VK_DELETE, false, true, false, ID_EDIT_CUT},
        {'C', true, false, false, ID_EDIT_COPY},
        {VK_INSERT, true, false, false, ID_EDIT_COPY},
        {'V', true, false, false, ID_EDIT_PASTE},
        {VK_INSERT, false, true, false, ID_EDIT_PASTE},
        {VK_F6, false, false, false, ID_NEXT_PANE},
        {VK_F6, false, true, false, ID_PREV_PANE},
    };
}
