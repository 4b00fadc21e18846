#pragma once
// The retained 32-bit image of one window's client area. Every CDC draws here; the window's
// on-screen paint only copies it. Listeners hear of every change so it can reach the screen.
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
    COLORREF Pixel(int x, int y) const;  // CLR_INVALID outside
    void SetPixel(int x, int y, COLORREF c);
    void InvertPixel(int x, int y);
    void Fill(const RECT& r, COLORREF c);
    // The part of r that lies on the surface (possibly empty).
    RECT Clip(const RECT& r) const;

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // Called after each drawing operation with the bounding box it touched.
    void SetChangeListener(std::function<void(const RECT&)> listener) { m_listener = std::move(listener); }
    void Changed(const RECT& r) const;

    static QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
    static COLORREF FromQRgb(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

private:
    QRgb* Line(int y) { return reinterpret_cast<QRgb*>(m_image.scanLine(y)); }
    const QRgb* Line(int y) const { return reinterpret_cast<const QRgb*>(m_image.constScanLine(y)); }

    QImage m_image;
    int m_width;
    int m_height;
    std::function<void(const RECT&)> m_listener;
};
