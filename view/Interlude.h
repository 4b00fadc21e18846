#pragma once
// Chooses the interlude phrase of the automatic performance by the scale's name. A window class
// that is never created: it only holds the phrases.
#include "platform/framework/CString.h"
#include "platform/framework/Wnd.h"

class CInterlude : public CWnd {
public:
    ~CInterlude() override;

    // Writes the phrase of the scale into pNotes[0] onwards and returns its length; entries after
    // it keep what they held.
    int GetPhrase(CString strScale, int* pNotes);

    DECLARE_MESSAGE_MAP()
};
