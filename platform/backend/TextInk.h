#pragma once
// The pixels one line of text inks, found once per font and text and then only copied: text is
// drawn without antialiasing, so each pixel is either left alone or takes the text colour, and
// shaping the same text again on every repaint is what costs.
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class CFont;

struct TextInk {
    // Offsets from the text's top-left corner, in device pixels of the scale it was drawn at.
    std::vector<QPoint> pixels;
    // Where the glyphs may ink by their metrics (the part of the screen told of the change).
    QRect box;
    int width;  // the sum of the advances

    // At a screen's scale the glyphs are drawn at its resolution, not enlarged; the box and the
    // width stay in the program's pixels.
    static const TextInk& Of(const CFont& font, const QString& text, double scale = 1.0);
};
