/*
 * Draws pixels, lines, rectangles and text on a surface in the program's pixels, going down to
 * device pixels for text ink and for slanted lines on scaled screens. Drawing calls first write to
 * the surface and then report the touched area through Changed, in rectangles whose right and
 * bottom edges are exclusive. The context keeps the position, colours, modes and selected objects
 * between calls, so a result depends on what was set before. Setters and selectors hand back the
 * previous value, which lets a caller restore it.
 */
#include "platform/framework/DC.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backend/Surface.h"
#include "platform/backend/TextInk.h"

namespace {

constexpr COLORREF kPenColor = RGB(0, 0, 0);

QString FromUtf8(const CString& text) { return QString::fromUtf8(text.c_str(), text.GetLength()); }

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Union(const RECT& a, const RECT& b)
{
    // An empty rectangle must add nothing: DrawText starts from {0, 0, 0, 0}, which would
    // otherwise stretch the union to the origin.
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT Intersect(const RECT& a, const RECT& b)
{
    // Rectangles that do not meet give right below left, which IsEmpty counts as empty: 0..5 and
    // 8..10 give left 8, right 5.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Each point of the line from one end to the other, the end left out.
template <typename Plot>
void Bresenham(int fromX, int fromY, int x, int y, Plot plot)
{
    // Widened before subtracting, since the distance between two far apart ints may not fit an
    // int.
    const long long dx = std::llabs(static_cast<long long>(x) - fromX);
    const long long dy = -std::llabs(static_cast<long long>(y) - fromY);
    const int stepX = fromX < x ? 1 : -1;
    const int stepY = fromY < y ? 1 : -1;
    long long error = dx + dy;
    int px = fromX;
    int py = fromY;
    while (px != x || py != y) {
        plot(px, py);
        // Both tests use the same doubled error, so one pass can step along both axes. From (0, 0)
        // to (3, 1) the error starts at 2 and the points are (0, 0), (1, 0) and (2, 1); the loop
        // ends on reaching (3, 1) without plotting it.
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += stepX;
        }
        if (twice <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

}  // namespace

CDC::CDC(Surface* surface)
    : m_surface(surface), m_font(const_cast<CFont*>(&CFont::Default())), m_brush(CBrush::Stock(WHITE_BRUSH))
{
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    // Set before the checks, so the background colour changes even when there is nothing to fill.
    m_bkColor = color;
    if (!m_surface || !rect)
        return;
    m_surface->Fill(*rect, color);
    m_surface->Changed(*rect);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    // SetPixelV returns TRUE only with a surface and a point inside it, so the pointer can be used
    // here without another test.
    return SetPixelV(x, y, color) ? m_surface->Pixel(x, y) : CLR_INVALID;
}

// Unlike SetPixel, reports no colour back, which spares reading the pixel again.
BOOL CDC::SetPixelV(int x, int y, COLORREF color)
{
    if (!m_surface || !m_surface->Contains(x, y))
        return FALSE;
    m_surface->SetPixel(x, y, color);
    m_surface->Changed({x, y, x + 1, y + 1});
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const { return m_surface ? m_surface->Pixel(x, y) : CLR_INVALID; }

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_pos;
    m_pos = CPoint(x, y);
    return previous;
}

void CDC::PlotPen(int x, int y)
{
    // No check for a surface here: LineTo and Rectangle return before plotting when there is none.
    if (m_rop == R2_NOT)
        m_surface->InvertPixel(x, y);
    else
        m_surface->SetPixel(x, y, kPenColor);
}

// Bresenham from the current position; the end point is left for the next segment, so a
// polyline touches each joint once. On a screen of whole scale, a slanted line in the pen's
// colour is drawn at the screen's resolution, a square of the scale's side at each device step;
// straight lines and inverting ones keep to the program's pixels, each inverted once.
BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_pos;
    // The position moves even when there is no surface to draw on.
    m_pos = CPoint(x, y);
    if (!m_surface)
        return FALSE;
    const int side = m_surface->WholeScale();
    if (side > 1 && m_rop != R2_NOT && from.x != x && from.y != y) {
        // The squares reach into the end point's block, which stays the next segment's.
        const RECT end = m_surface->DeviceRect({x, y, x + 1, y + 1});
        // The same walk in device coordinates. Squares of neighbouring steps overlap, which is
        // harmless for a solid colour but would undo itself when inverting, hence the R2_NOT test
        // above.
        Bresenham(m_surface->Device(from.x), m_surface->Device(from.y), m_surface->Device(x), m_surface->Device(y),
                  [this, side, &end](int px, int py) {
                      for (int dy = py; dy < py + side; ++dy)
                          for (int dx = px; dx < px + side; ++dx)
                              if (dx < end.left || dx >= end.right || dy < end.top || dy >= end.bottom)
                                  m_surface->SetDevicePixel(dx, dy, kPenColor);
                  });
    } else {
        Bresenham(from.x, from.y, x, y, [this](int px, int py) { PlotPen(px, py); });
    }
    // The ends may come in either order, so the box is sorted; the extra 1 makes the far edges
    // exclusive.
    m_surface->Changed({std::min<LONG>(from.x, x), std::min<LONG>(from.y, y), std::max<LONG>(from.x, x) + 1,
                        std::max<LONG>(from.y, y) + 1});
    return TRUE;
}

int CDC::SetROP2(int drawMode)
{
    const int previous = m_rop;
    m_rop = drawMode;
    return previous;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_surface)
        return FALSE;
    // Corners may be given in any order; after sorting, the right column and bottom row lie just
    // outside the figure.
    const RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (IsEmpty(r))
        return TRUE;
    // The outline as a set of pixels, so that no corner is touched twice.
    const int lastX = r.right - 1;
    const int lastY = r.bottom - 1;
    for (int x = r.left; x <= lastX; ++x) {
        PlotPen(x, r.top);
        // When the figure is one pixel high, top and bottom are the same row, and plotting it
        // twice under R2_NOT would restore it.
        if (lastY > r.top)
            PlotPen(x, lastY);
    }
    // The corners were done with the rows, so the sides run strictly between them.
    for (int y = r.top + 1; y < lastY; ++y) {
        PlotPen(r.left, y);
        if (lastX > r.left)
            PlotPen(lastX, y);
    }
    if (!m_brush->IsNull()) {
        // For corners (0, 0) and (4, 3) the outline takes 10 of the 12 pixels and this is {1, 1,
        // 3, 2}, the two left over.
        const RECT inside{r.left + 1, r.top + 1, lastX, lastY};
        if (m_rop == R2_NOT) {
            const RECT area = m_surface->Clip(inside);
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x)
                    m_surface->InvertPixel(x, y);
        } else {
            m_surface->Fill(inside, m_brush->Color());
        }
    }
    m_surface->Changed(r);
    return TRUE;
}

CGdiObject* CDC::SelectStockObject(int stockId)
{
    CBrush* brush = CBrush::Stock(stockId);
    return brush ? SelectObject(brush) : nullptr;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    // The cast finds the real type and so the overload to call; a null object fails both casts and
    // ends in the null return.
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    return nullptr;
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font)
        return nullptr;
    // After the swap the parameter holds the old font, which is returned. Null was turned away
    // above, so Font() can dereference m_font.
    std::swap(font, m_font);
    return font;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush)
        return nullptr;
    std::swap(brush, m_brush);
    return brush;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    std::swap(color, m_textColor);
    return color;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    std::swap(color, m_bkColor);
    return color;
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode changes nothing and returns 0.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    std::swap(mode, m_bkMode);
    return mode;
}

RECT CDC::DrawTextLine(int x, int y, const QString& text, const RECT* clip)
{
    const CFont& font = Font();
    // The ink's width and box are in the program's pixels, while its list of pixels is in device
    // pixels for this scale.
    const TextInk& ink = TextInk::Of(font, text, m_surface->Scale());
    const RECT cell{x, y, x + ink.width, y + font.CellHeight()};
    const RECT bounds = clip ? *clip : RECT{0, 0, m_surface->Width(), m_surface->Height()};
    // Filled before the ink, which it would otherwise cover, and cut to the bounds so that the
    // cell cannot spill out of the clip.
    if (m_bkMode == OPAQUE)
        m_surface->Fill(Intersect(cell, bounds), m_bkColor);
    // The ink is in device pixels.
    const RECT inside = m_surface->DeviceRect(bounds);
    const int left = m_surface->Device(x);
    const int top = m_surface->Device(y);
    for (const QPoint& p : ink.pixels) {
        const int px = left + p.x();
        const int py = top + p.y();
        if (px >= inside.left && px < inside.right && py >= inside.top && py < inside.bottom)
            m_surface->SetDevicePixel(px, py, m_textColor);
    }
    // Italic and bearings can put ink outside the cell.
    const QRect box = ink.box.translated(x, y);
    // QRect's right() and bottom() name the last pixel inside, so 1 is added to get exclusive
    // edges.
    const RECT touched = Union(cell, {box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    return clip ? Intersect(touched, *clip) : touched;
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    if (!m_surface)
        return FALSE;
    if (!text.IsEmpty())
        m_surface->Changed(DrawTextLine(x, y, FromUtf8(text), nullptr));
    return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    if (!m_surface || !rect || text.IsEmpty())
        return 0;
    QStringList lines = FromUtf8(text).split(QLatin1Char('\n'));
    // A closing line feed ends the last line; it does not start another.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    const int lineHeight = Font().CellHeight();
    int y = rect->top;
    RECT touched{0, 0, 0, 0};
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        int x = rect->left;
        if (format & DT_CENTER)
            x += (rect->right - rect->left - TextInk::Of(Font(), line).width) / 2;
        if (!line.isEmpty())
            touched = Union(touched, DrawTextLine(x, y, line, rect));
        // Blank lines draw nothing, not even an opaque cell, but still take up their height.
        y += lineHeight;
    }
    m_surface->Changed(touched);
    // Counts whole lines even where the clip cut them: three lines of 16 give 48 in a rectangle 20
    // high.
    return y - rect->top;
}

CSize CDC::GetTextExtent(const CString& text) const
{
    // The height is one cell even if the text holds line feeds, unlike DrawText's result.
    return CSize(Font().TextWidth(FromUtf8(text)), Font().CellHeight());
}
