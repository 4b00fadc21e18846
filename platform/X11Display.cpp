#include "platform/X11Display.h"

#include <QGuiApplication>

// After Qt: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Offscreen offers the X11 interface too, with a null display.
Display* XDisplay()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

constexpr int kKeymapBytes = 32;
constexpr int kBitsPerByte = 8;

}  // namespace

void FlushX11()
{
    if (Display* display = XDisplay())
        XFlush(display);
}

bool X11EscapeDown()
{
    Display* display = XDisplay();
    if (!display)
        return false;
    char keys[kKeymapBytes];
    XQueryKeymap(display, keys);
    const KeyCode code = XKeysymToKeycode(display, XK_Escape);
    return code != 0 && (keys[code / kBitsPerByte] & (1 << (code % kBitsPerByte))) != 0;
}
