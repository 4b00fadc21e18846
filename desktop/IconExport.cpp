// Writes the main window's icon (resource 128) as the PNG files of an icon theme, each size
// scaled from the 32 x 32 pixel art without smoothing, so the pixels stay crisp.
//
// usage: tovarin_icons DIR SIZE...   writes DIR/SIZExSIZE/apps/NAME.png
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/framework/CursorImage.h"
#include "res/ResourceIds.h"
#include "res/TovarinResources.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
        return 2;
    }
    const auto icon = TovarinResources().icons.find(IDR_MAINFRAME);
    if (icon == TovarinResources().icons.end()) {
        std::fprintf(stderr, "%s: the resource table has no icon %u\n", argv[0], IDR_MAINFRAME);
        return 1;
    }
    const QImage art = PixelArtImage(icon->second);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        const QString file = folder + QStringLiteral("/" TOVARIN_APP_ID ".png");
        if (size <= 0 || !QDir().mkpath(folder) ||
            !art.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write the %s-pixel icon %s\n", argv[0], argv[i], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
