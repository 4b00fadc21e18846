#pragma once
// The retained 32-bit image of one window's client area. Every CDC draws here; the window's
// on-screen paint only copies it. A listener hears of every change so it can reach the screen.
// The image has the screen's resolution: on a screen of scale 2 each pixel of the program is a
// block of 2 x 2 (at 1.5 the blocks are 1 or 2 wide, each edge rounded), so that texts and lines
// can be drawn finer than the program's pixels. Coordinates are the program's unless named device.
#include <QImage>
#include <cmath>
#include <functional>

#include "platform/framework/Geometry.h"

class Surface {
public:
    Surface(int width, int height, COLORREF fill, double scale = 1.0);

    // Kept apart from the image: asked for every pixel drawn.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Keeps the pixels that still fit; new pixels get the fill colour.
    void Resize(int width, int height, COLORREF fill);

    double Scale() const { return m_scale; }
    // The whole scale above 1 at which lines are drawn in device pixels; 1 otherwise.
    int WholeScale() const { return m_wholeScale; }
    // Where a coordinate of the program's lies in device pixels.
    int Device(int v) const { return m_unit ? v : static_cast<int>(std::lround(v * m_scale)); }
    RECT DeviceRect(const RECT& r) const { return {Device(r.left), Device(r.top), Device(r.right), Device(r.bottom)}; }

    // The pixel primitives clip to the surface and do not notify: whoever draws calls Changed
    // once for the whole operation. A pixel of the program's reads as its block's top-left.
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    COLORREF Pixel(int x, int y) const { return Contains(x, y) ? FromQRgb(Line(Device(y))[Device(x)]) : CLR_INVALID; }
    void SetPixel(int x, int y, COLORREF c)
    {
        if (!Contains(x, y))
            return;
        if (m_unit)
            Line(y)[x] = ToQRgb(c);
        else
            FillDevice(DeviceRect({x, y, x + 1, y + 1}), ToQRgb(c));
    }
    void InvertPixel(int x, int y)
    {
        if (!Contains(x, y))
            return;
        if (m_unit)
            Line(y)[x] ^= kInvert;
        else
            InvertDevice(DeviceRect({x, y, x + 1, y + 1}));
    }
    void Fill(const RECT& r, COLORREF c);
    // The part of r that lies on the surface (possibly empty).
    RECT Clip(const RECT& r) const;

    // Device pixels, for what is drawn at the screen's resolution (texts, lines).
    bool ContainsDevice(int x, int y) const { return x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height(); }
    void SetDevicePixel(int x, int y, COLORREF c)
    {
        if (ContainsDevice(x, y))
            Line(y)[x] = ToQRgb(c);
    }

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
    static constexpr QRgb kInvert = 0x00FFFFFF;
    // Clipped to the image.
    void FillDevice(const RECT& r, QRgb rgb);
    void InvertDevice(const RECT& r);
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
        return m_bits + static_cast<qsizetype>(y) * m_image.width();
    }
    const QRgb* Line(int y) const { return reinterpret_cast<const QRgb*>(m_image.constScanLine(y)); }

    QImage m_image;
    mutable QRgb* m_bits = nullptr;
    int m_width;
    int m_height;
    double m_scale;
    bool m_unit;
    int m_wholeScale;
    RECT m_unshown{0, 0, 0, 0};
    std::function<void(const RECT&)> m_listener;
};
