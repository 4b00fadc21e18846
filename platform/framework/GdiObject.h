#pragma once
// Fonts and brushes that a CDC can select.
#include <QFont>

#include "base/WinTypes.h"

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    // FALSE when there was nothing to delete. A context that still has the object selected
    // keeps drawing with it.
    BOOL DeleteObject();

protected:
    bool m_created = false;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;  // solid white, the brush a context starts with
    explicit CBrush(COLORREF color) : m_color(color) { m_created = true; }
    bool IsNull() const { return m_null; }
    COLORREF Color() const { return m_color; }
    // WHITE_BRUSH or NULL_BRUSH; null for any other id.
    static CBrush* Stock(int stockId);

private:
    COLORREF m_color = RGB(255, 255, 255);
    bool m_null = false;
};
