#pragma once
// The seven scales of the toolbar: everything a scale command writes into the view.
#include "core/Counts.h"
#include "platform/WinTypes.h"

struct ScaleDefinition {
    const char* pszName;       // becomes m_strScale; the interlude phrases are chosen by it
    int anNote[kCellCount];    // note of each colour index
    int anKeyNote[kKeyCount];  // keys from left to right
    COLORREF crMarker;         // colour of the marker above the data line
    int nFinalNote;            // tonic on which the automatic performance ends
};

// Positions in the table, in the order of the toolbar buttons.
enum ScaleIndex { kScaleC, kScaleJpn, kScaleJpn2, kScaleJpn3, kScaleDor, kScaleOki, kScaleGyp, kScaleCount };

extern const ScaleDefinition kScales[kScaleCount];
