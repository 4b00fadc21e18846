#pragma once
// A logical font: the request the program makes, answered by a face that exists here.
#include <QFont>

#include "platform/GdiObject.h"

class CFont : public CGdiObject {
public:
    // Height is the character cell height in pixels (internal leading included), as requested.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename);

    // The Qt font that renders this request (valid after CreateFont).
    const QFont& Qt() const { return m_font; }
    // The font of a context that has none selected.
    static const CFont& Default();

private:
    QFont m_font;
};
