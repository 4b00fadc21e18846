#include "platform/backend/TextInk.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "platform/framework/Font.h"

namespace {

// Changing texts (numbers) would grow the cache for ever: it starts again past this many.
constexpr size_t kMaxCached = 1024;
// Room around the metrics' box, for ink that hinting puts outside it.
constexpr int kMargin = 4;

// Each face lives as long as the program, so its address names it.
using Key = std::tuple<const QFont*, QString, double>;

TextInk Render(const CFont& font, const QString& text, double scale)
{
    TextInk ink;
    ink.width = font.TextWidth(text);
    ink.box = font.Metrics().boundingRect(text).translated(0, font.Ascent());
    if (font.Overstrike())
        ink.box.setRight(ink.box.right() + 1);
    const QRect area =
        ink.box.united(QRect(0, 0, ink.width, font.CellHeight())).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // The area in device pixels, from the text's top-left corner at the origin.
    const QRect device(
        QPoint(static_cast<int>(std::floor(area.left() * scale)), static_cast<int>(std::floor(area.top() * scale))),
        QPoint(static_cast<int>(std::ceil((area.right() + 1) * scale)) - 1,
               static_cast<int>(std::ceil((area.bottom() + 1) * scale)) - 1));
    QImage mask(device.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font.Qt());
        painter.setPen(Qt::black);
        painter.translate(-device.left(), -device.top());
        painter.scale(scale, scale);
        painter.drawText(QPoint(0, font.Ascent()), text);
        if (font.Overstrike())
            painter.drawText(QPoint(1, font.Ascent()), text);
    }
    for (int y = 0; y < mask.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                ink.pixels.emplace_back(x + device.left(), y + device.top());
        }
    }
    return ink;
}

}  // namespace

const TextInk& TextInk::Of(const CFont& font, const QString& text, double scale)
{
    static std::map<Key, TextInk> cache;
    Key key(&font.Qt(), text, scale);
    auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    if (cache.size() >= kMaxCached)
        cache.clear();
    return cache.emplace(std::move(key), Render(font, text, scale)).first->second;
}
