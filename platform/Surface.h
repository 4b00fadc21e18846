#pragma once
// The retained 32-bit image of one window's client area. Every CDC draws here; the window's
// on-screen paint only copies it. A listener hears of every change so it can reach the screen.
#include <QImage>
#include <functional>

#include "platform/Geometry.h"

class Surface {
public:
    Surface(int width, int height, COLORREF fill);

    // Kept apart from the image: asked for every pixel drawn.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Keeps the pixels that still fit; new pixels get the fill colour.
    void Resize(int width, int height, COLORREF fill);

    // The pixel primitives clip to the surface and do not notify: whoever draws calls Changed
    // once for the whole operation.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    COLORREF Pixel(int x, int y) const { return Contains(x, y) ? FromQRgb(Line(y)[x]) : CLR_INVALID; }
    void SetPixel(int x, int y, COLORREF c)
    {
        if (Contains(x, y))
            Line(y)[x] = ToQRgb(c);
    }
    void InvertPixel(int x, int y)
    {
        if (Contains(x, y))
            Line(y)[x] ^= 0x00FFFFFF;
    }
    void Fill(const RECT& r, COLORREF c);
    // The part of r that lies on the surface (possibly empty).
    RECT Clip(const RECT& r) const;

    // A copy taken of it keeps its pixels when the surface is drawn on afterwards.
    const QImage& Image() const
    {
        m_bits = nullptr;
        return m_image;
    }

    // Hears, after a drawing operation, the box of everything changed since the screen last
    // took the picture: only when that box grows, so that pixel-by-pixel drawing costs nothing.
    void SetChangeListener(std::function<void(const RECT&)> listener) { m_listener = std::move(listener); }
    void Changed(const RECT& r)
    {
        if (!Within(r, m_unshown))
            Report(r);
    }
    // What has changed since the screen took the picture (empty when nothing has).
    const RECT& Unshown() const { return m_unshown; }
    // The screen has taken the picture.
    void Shown() { m_unshown = {0, 0, 0, 0}; }

    static QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
    static COLORREF FromQRgb(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

private:
    static bool Within(const RECT& r, const RECT& box)
    {
        return r.left >= box.left && r.top >= box.top && r.right <= box.right && r.bottom <= box.bottom;
    }
    void Report(const RECT& r);
    // The image's pixels are looked up once and then kept until the image may have been
    // shared (by Image) or replaced: a lookup per pixel would cost more than the pixel.
    QRgb* Line(int y)
    {
        if (!m_bits)
            m_bits = reinterpret_cast<QRgb*>(m_image.bits());
        return m_bits + static_cast<qsizetype>(y) * m_width;
    }
    const QRgb* Line(int y) const { return reinterpret_cast<const QRgb*>(m_image.constScanLine(y)); }

    QImage m_image;
    mutable QRgb* m_bits = nullptr;
    int m_width;
    int m_height;
    RECT m_unshown{0, 0, 0, 0};
    std::function<void(const RECT&)> m_listener;
};
