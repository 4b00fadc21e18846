/*
 * Keeps a window's picture at device resolution while callers speak in the program's pixels.
 * Rectangles are clipped in program units, scaled, then written row by row through the cached
 * pixel pointer. Drawing and telling are separate: the fills change pixels only, and Report,
 * reached through Changed, widens the box of unshown changes and hands it to the listener.
 */
#include "platform/backend/Surface.h"

#include <algorithm>

namespace {

// Only an exact whole scale counts: 2.0 gives 2, while 1.5 rounds to 2, differs from it and gives
// 1.
int WholeScaleOf(double scale)
{
    const double whole = std::round(scale);
    return whole > 1 && whole == scale ? static_cast<int>(whole) : 1;
}

}  // namespace

Surface::Surface(int width, int height, COLORREF fill, double scale)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_scale(scale > 0 ? scale : 1.0),
      m_unit(m_scale == 1.0), m_wholeScale(WholeScaleOf(m_scale))
{
    // Made in the body, not the initialiser list: m_image is declared before m_scale and m_unit,
    // which Device reads.
    m_image = QImage(Device(m_width), Device(m_height), QImage::Format_RGB32);
    m_image.fill(ToQRgb(fill));
}

void Surface::Resize(int width, int height, COLORREF fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    QImage resized(Device(width), Device(height), QImage::Format_RGB32);
    resized.fill(ToQRgb(fill));
    const int keepWidth = std::min(resized.width(), m_image.width());
    const int keepHeight = std::min(resized.height(), m_image.height());
    for (int y = 0; y < keepHeight; ++y)
        std::copy_n(Line(y), keepWidth, reinterpret_cast<QRgb*>(resized.scanLine(y)));
    m_image = std::move(resized);
    // The cached pointer belongs to the replaced image; the next Line looks it up again.
    m_bits = nullptr;
    m_width = width;
    m_height = height;
    // Clip reads the new size, so this comes after the members are set.
    m_unshown = Clip(m_unshown);
}

RECT Surface::Clip(const RECT& r) const
{
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, Width()),
           std::min<LONG>(r.bottom, Height())};
    // A rectangle wholly outside would come out reversed: on a width of 100, left 120 and right
    // 130 become 120 and 100, then 120 and 120.
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    return c;
}

void Surface::Fill(const RECT& r, COLORREF c) { FillDevice(DeviceRect(Clip(r)), ToQRgb(c)); }

void Surface::FillDevice(const RECT& r, QRgb rgb)
{
    const int right = std::min<int>(r.right, m_image.width());
    const int bottom = std::min<int>(r.bottom, m_image.height());
    const int left = std::max<int>(r.left, 0);
    // Testing left < right here keeps std::fill from getting a reversed range.
    for (int y = std::max<int>(r.top, 0); y < bottom && left < right; ++y)
        std::fill(Line(y) + left, Line(y) + right, rgb);
}

void Surface::InvertDevice(const RECT& r)
{
    const int right = std::min<int>(r.right, m_image.width());
    const int bottom = std::min<int>(r.bottom, m_image.height());
    for (int y = std::max<int>(r.top, 0); y < bottom; ++y) {
        for (int x = std::max<int>(r.left, 0); x < right; ++x)
            Line(y)[x] ^= kInvert;
    }
}

void Surface::Report(const RECT& r)
{
    const RECT area = Clip(r);
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    // An empty box is replaced, not united, or its zero corner would stretch the result to the
    // origin.
    const bool none = m_unshown.right <= m_unshown.left || m_unshown.bottom <= m_unshown.top;
    m_unshown = none ? area
                     : RECT{std::min(m_unshown.left, area.left), std::min(m_unshown.top, area.top),
                            std::max(m_unshown.right, area.right), std::max(m_unshown.bottom, area.bottom)};
    if (m_listener)
        m_listener(m_unshown);
}
