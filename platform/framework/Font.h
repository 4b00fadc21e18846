#pragma once
// A logical font: the request the program makes, answered by a face that exists here.
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "platform/backend/Translation.h"
#include "platform/framework/GdiObject.h"

class CFont : public CGdiObject {
public:
    // Height is the character cell height in pixels (internal leading included), as requested.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename);

    // The Qt font that renders this request (the default font until CreateFont).
    const QFont& Qt() const { return Resolved().font; }
    // The character cell: its height, and the baseline's distance from its top.
    int CellHeight() const { return Resolved().cellHeight; }
    int Ascent() const { return Resolved().ascent; }
    // Sum of the advance widths.
    int TextWidth(const QString& text) const { return Resolved().metrics.horizontalAdvance(text); }
    const QFontMetrics& Metrics() const { return Resolved().metrics; }
    bool Overstrike() const { return Resolved().overstrike; }

    // The font of a context that has none selected.
    static const CFont& Default();

    // A request resolved to a Qt font; shared by every CFont with the same request.
    struct Face {
        QFont font;
        QFontMetrics metrics;
        int cellHeight;
        int ascent;
        bool overstrike;  // draw the glyphs again one pixel to the right
    };

private:
    const Face& Resolved() const;

    const Face* m_face = nullptr;  // null: the default font
};

// Menus, tooltips and message boxes in the language's named face at the desktop's size: left to
// fontconfig, their Latin letters would change with the locale's language.
void UseInterfaceFace(Language language);
