/*
 * Turns pictures stored as rows of characters into Qt images, and cursor handles into Qt cursors.
 * A handle with a resource id leads to a table entry, whose picture is painted in black and white
 * and paired with its hot spot. Other handles pick a system shape, with the arrow as the fallback.
 */
#include "platform/framework/CursorImage.h"

#include <QPixmap>
#include <map>

QImage PixelArtImage(const PixelArt& art)
{
    QImage image(art.width, art.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The loops stop at the shorter of the declared size and the data, so surplus characters are
    // ignored and missing ones stay transparent: a row "Xo" in a picture 3 wide leaves the third
    // pixel clear.
    for (int y = 0; y < art.height && y < static_cast<int>(art.rows.size()); ++y) {
        const std::string& row = art.rows[static_cast<size_t>(y)];
        for (int x = 0; x < art.width && x < static_cast<int>(row.size()); ++x) {
            auto it = art.palette.find(row[static_cast<size_t>(x)]);
            if (it != art.palette.end()) {
                const COLORREF c = it->second;
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        }
    }
    return image;
}

QCursor CursorFromResource(const CursorResource& cursor)
{
    // Works on a copy, as the palette is replaced and the table's entry is const.
    PixelArt art = cursor.image;
    art.palette = {{'X', RGB(0, 0, 0)}, {'o', RGB(255, 255, 255)}};
    return QCursor(QPixmap::fromImage(PixelArtImage(art)), cursor.hotX, cursor.hotY);
}

QCursor QCursorFromHandle(HCURSOR cursor)
{
    if (!cursor) {
        return QCursor(Qt::ArrowCursor);
    }
    if (cursor->resourceId != 0) {
        const auto& cursors = AfxGetResources().cursors;
        auto it = cursors.find(cursor->resourceId);
        if (it == cursors.end())
            return QCursor(Qt::ArrowCursor);
        // Each built once: to the window system a cursor built again is a new one, which it
        // would make on every move of the pointer. Never freed, as a pixmap must not outlive
        // the application.
        static auto* built = new std::map<const CursorResource*, QCursor>;
        // The key is the entry's address, so a cached cursor is found again only while the table
        // keeps its entries in place.
        auto found = built->find(&it->second);
        if (found == built->end())
            found = built->emplace(&it->second, CursorFromResource(it->second)).first;
        return found->second;
    }
    switch (cursor->standard) {
    case StandardCursor::Wait:
        return QCursor(Qt::WaitCursor);
    case StandardCursor::Hand:
        return QCursor(Qt::PointingHandCursor);
    case StandardCursor::None:
    case StandardCursor::Arrow:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}
