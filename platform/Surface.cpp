#include "platform/Surface.h"

#include <algorithm>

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
    m_width = width;
    m_height = height;
}

COLORREF Surface::Pixel(int x, int y) const { return Contains(x, y) ? FromQRgb(Line(y)[x]) : CLR_INVALID; }

void Surface::SetPixel(int x, int y, COLORREF c)
{
    if (Contains(x, y))
        Line(y)[x] = ToQRgb(c);
}

void Surface::InvertPixel(int x, int y)
{
    if (Contains(x, y))
        Line(y)[x] ^= 0x00FFFFFF;
}

RECT Surface::Clip(const RECT& r) const
{
    RECT c{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, Width()),
           std::min<LONG>(r.bottom, Height())};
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

void Surface::Changed(const RECT& r) const
{
    const RECT area = Clip(r);
    if (m_listener && area.right > area.left && area.bottom > area.top)
        m_listener(area);
}
