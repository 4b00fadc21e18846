/*
 * Creates, resizes and fills a window's image and gathers what has changed in it. Drawing writes
 * the pixels first; Changed then passes a box that is not yet covered to Report, which widens the
 * unshown area and tells the listener. Shown empties that area again.
 */
#include "platform/Surface.h"

#include <algorithm>

// The image is declared before the size members, so it is already built when they read it.
Surface::Surface(int width, int height, COLORREF fill)
    : m_image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32), m_width(m_image.width()),
      m_height(m_image.height())
{
    m_image.fill(ToQRgb(fill));
}

void Surface::Resize(int width, int height, COLORREF fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == Width() && height == Height())
        return;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(ToQRgb(fill));
    const int keepWidth = std::min(width, Width());
    const int keepHeight = std::min(height, Height());
    for (int y = 0; y < keepHeight; ++y)
        std::copy_n(Line(y), keepWidth, reinterpret_cast<QRgb*>(resized.scanLine(y)));
    m_image = std::move(resized);
    // The kept pointer belongs to the replaced image; the next Line looks it up again.
    m_bits = nullptr;
    m_width = width;
    m_height = height;
    // Clip uses the new size, so this must follow the assignments above.
    m_unshown = Clip(m_unshown);
}

RECT Surface::Clip(const RECT& r) const
{
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, Width()),
           std::min<LONG>(r.bottom, Height())};
    // A box from 120 to 150 on a surface 100 wide comes out as 120 to 100; it is made empty at
    // 120.
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    return c;
}

void Surface::Fill(const RECT& r, COLORREF c)
{
    const RECT area = Clip(r);
    const QRgb rgb = ToQRgb(c);
    for (int y = area.top; y < area.bottom; ++y)
        std::fill(Line(y) + area.left, Line(y) + area.right, rgb);
}

void Surface::Report(const RECT& r)
{
    const RECT area = Clip(r);
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    // An empty box must not be joined: with {0,0,0,0}, a change at {50,50,60,60} would grow to
    // {0,0,60,60}.
    const bool none = m_unshown.right <= m_unshown.left || m_unshown.bottom <= m_unshown.top;
    m_unshown = none ? area
                     : RECT{std::min(m_unshown.left, area.left), std::min(m_unshown.top, area.top),
                            std::max(m_unshown.right, area.right), std::max(m_unshown.bottom, area.bottom)};
    if (m_listener)
        m_listener(m_unshown);
}
