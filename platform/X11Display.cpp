#include "platform/X11Display.h"

#include <QGuiApplication>

// After Qt: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>

namespace {

// Offscreen offers the X11 interface too, with a null display.
Display* XDisplay()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

void FlushX11()
{
    if (Display* display = XDisplay())
        XFlush(display);
}
