#pragma once
// The style of the frame's menus: a checked item shows a check mark alone, and an item that is
// not checked shows nothing where the mark goes, not an empty check box.
#include <QProxyStyle>

class MenuCheckStyle : public QProxyStyle {
public:
    // Draws as the application's style does otherwise.
    MenuCheckStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
