#pragma once
// Device contexts: pixel-exact drawing on a window's retained surface.
#include "platform/framework/CString.h"
#include "platform/framework/Font.h"
#include "platform/framework/Geometry.h"

class Surface;
class CWnd;

class CDC {
public:
    explicit CDC(Surface* surface);
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Fills exactly the area; the colour also becomes the background colour (GetBkColor), which
    // opaque text fills its cells with.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);

    COLORREF SetPixel(int x, int y, COLORREF color);
    BOOL SetPixelV(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside the surface

    // One-pixel pen (black); the end point is not drawn. Honours SetROP2.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }

    int SetROP2(int drawMode);  // R2_COPYPEN or R2_NOT; returns the previous mode

    // Outline in the pen, interior in the selected brush (white unless changed; nothing for the
    // null brush). Under R2_NOT every outline pixel, corners included, is inverted exactly once.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }

    // Each returns the object it replaces (never null), or null and changes nothing when given
    // an unknown id or a null object.
    CGdiObject* SelectStockObject(int stockId);    // NULL_BRUSH, WHITE_BRUSH
    CGdiObject* SelectObject(CGdiObject* object);  // a brush or a font
    CFont* SelectObject(CFont* font);
    CBrush* SelectObject(CBrush* brush);

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    COLORREF GetTextColor() const { return m_textColor; }
    int SetBkMode(int mode);  // TRANSPARENT or OPAQUE

    // Top-left of the text at (x, y); in opaque mode the character cells are filled first.
    BOOL TextOut(int x, int y, const CString& text);
    // DT_CENTER: each line (broken at '\n') centred in the rectangle, starting at its top, the
    // lines one cell height apart; without it lines start at the left. Clipped to the rectangle.
    // Returns the height of the text drawn.
    int DrawText(const CString& text, LPRECT rect, UINT format);
    CSize GetTextExtent(const CString& text) const;

    Surface* GetSurface() const { return m_surface; }

protected:
    Surface* m_surface;
    int m_rop = R2_COPYPEN;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_pos;
    CFont* m_font;
    CBrush* m_brush;

private:
    // One pixel of a line or outline in the pen, honouring the drawing mode.
    void PlotPen(int x, int y);
    // One line of text with its top-left at (x, y), optionally clipped; returns the area touched.
    RECT DrawTextLine(int x, int y, const QString& text, const RECT* clip);
    const CFont& Font() const { return *m_font; }
};

// A context for drawing at once outside a paint.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
};

// The context a paint handler draws with.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
};
