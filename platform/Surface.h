#pragma once
// The retained 32-bit image of one window's client area. Every CDC draws here; the window's
// on-screen paint only copies it. Listeners hear of every change so it can reach the screen.
#include <QImage>
#include <functional>

#include "platform/Geometry.h"

class Surface {
public:
    Surface(int width, int height, COLORREF fill);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Keeps the pixels that still fit; new pixels get the fill colour.
    void Resize(int width, int height, COLORREF fill);

    COLORREF Pixel(int x, int y) const;  // CLR_INVALID outside
    void SetPixel(int x, int y, COLORREF c);
    void InvertPixel(int x, int y);
    void Fill(const RECT& r, COLORREF c);

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // Called after each drawing operation with the bounding box it touched.
    void SetChangeListener(std::function<void(const RECT&)> listener) { m_listener = std::move(listener); }
    void Changed(const RECT& r) const;

private:
    QImage m_image;
    std::function<void(const RECT&)> m_listener;
};
