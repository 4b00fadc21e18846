/*
 * Finds the X connection Qt uses, flushes it, and checks before Qt starts that an X server can be
 * reached. ChooseX11Platform has to run before the application object is created, since Qt reads
 * the platform variable then.
 */
#include "platform/X11Display.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// After Qt: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>

namespace {

const char* const kPlatformVariable = "QT_QPA_PLATFORM";
const char* const kX11Platform = "xcb";

}  // namespace

Display* QtX11Display()
{
    // Null before the application exists and on platforms other than X11, which makes FlushX11 do
    // nothing.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

void FlushX11()
{
    if (Display* display = QtX11Display())
        XFlush(display);
}

bool ChooseX11Platform(const char* program)
{
    const char* chosen = std::getenv(kPlatformVariable);
    if (chosen == nullptr || *chosen == '\0') {
        setenv(kPlatformVariable, kX11Platform, 1);
    } else if (std::strcmp(chosen, kX11Platform) != 0) {
        // Another platform was asked for, so no X display is needed.
        return true;
    }
    // Qt would abort with a core dump and advice to reinstall.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            std::fprintf(stderr, "%s: no X display (DISPLAY is not set); it needs an X server to run\n", program);
        } else {
            std::fprintf(stderr, "%s: cannot open the X display '%s'; it needs an X server to run\n", program, name);
        }
        return false;
    }
    // This connection was only a test; Qt opens its own.
    XCloseDisplay(display);
    return true;
}
