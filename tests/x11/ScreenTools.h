#pragma once
// The X11 tests' view of the real screen and pointer, through the tools a user's desktop has.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QStringList>

// The screen's pixels in a rectangle as the X server has them, read without processing events;
// format is ImageMagick's: "rgb" for raw bytes, "txt" for one line per pixel.
inline QByteArray ScreenPixels(const QRect& r, const char* format)
{
    QProcess import;
    import.start("import", {"-window", "root", "-depth", "8", "-crop",
                            QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
                            QString("%1:-").arg(format)});
    import.waitForFinished();
    return import.readAllStandardOutput();
}

inline void Xdotool(const QStringList& args) { ASSERT_EQ(QProcess::execute("xdotool", args), 0) << "xdotool failed"; }
