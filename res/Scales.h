#pragma once
// The seven scales of the toolbar: everything of a scale, from its button to its interlude.
#include "base/Counts.h"
#include "base/WinTypes.h"

// The four interlude phrases; view/Interlude.cpp holds their notes.
enum InterludePhrase { kPhrase1, kPhrase2, kPhrase3, kPhrase4, kPhraseCount };

struct InterludeChoice {
    InterludePhrase phrase;
    bool bReversed;  // played from its last note to its first
};

// A toolbar glyph's ground and its letters' colours, one per letter (the last one repeats), as
// letters of the toolbar's palette (res/ToolbarGlyphs.cpp).
struct GlyphColours {
    char ground;
    const char* letters;
};

struct ScaleDefinition {
    UINT nCommandId;              // the toolbar button that selects it
    const char* pszTooltip;       // the button's tooltip
    const char* pszToolbarWord;   // the word drawn on the button
    GlyphColours toolbarColours;  // of the word on the button
    const char* pszName;          // becomes m_strScale; the interlude is looked up by it
    InterludeChoice interlude;
    int anNote[kCellCount];    // note of each colour index
    int anKeyNote[kKeyCount];  // keys from left to right
    COLORREF crMarker;         // colour of the marker above the data line
    int nFinalNote;            // tonic on which the automatic performance ends
};

// Positions in the table, in the order of the toolbar buttons.
enum ScaleIndex { kScaleC, kScaleJpn, kScaleJpn2, kScaleJpn3, kScaleDor, kScaleOki, kScaleGyp, kScaleCount };

extern const ScaleDefinition kScales[kScaleCount];
