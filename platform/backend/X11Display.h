#pragma once
// Direct calls on the X server that Qt runs on, made without processing any event. Under other
// platforms (offscreen) there is no display and they do nothing.

struct _XDisplay;

// Qt's own connection to the X server; null without one (offscreen offers the X11 interface too,
// with a null display).
_XDisplay* QtX11Display();
// Sends what Qt has queued for the X server (drawing, cursor shape, pointer moves) now.
void FlushX11();
// The pointer on the X server's screen in its own pixels; false without an X display.
bool X11PointerPosition(int* x, int* y);
// Whether the X server is Xwayland, a Wayland compositor's: newer ones list their own extension,
// older ones give themselves away by the names of their outputs.
bool X11ServerIsXwayland();
// Asks Qt for its X11 back end unless the user chose one (QT_QPA_PLATFORM): the program moves
// the pointer and reads the keyboard, which a Wayland compositor does not allow its clients. A
// choice without it gets it as the fallback, so a platform that does not load (a Wayland plugin
// not installed) gives way to X11. False, with one line on stderr, when the X11 back end alone is
// asked for and has no X server to talk to.
bool ChooseX11Platform(const char* program);

// What the program does when its X server goes away, set before the application starts: it ends
// the process with the status given and touches no window, since none can be destroyed without
// its display. Without one the process just ends with that status.
void SetDisplayLostAction(void (*action)(int status));
// While one exists, from Qt's start on X11 until just before its end: a broken connection to the
// X server, wherever it is noticed, says so in one line on stderr and runs that action, instead of
// the exit() that Xlib and Qt call from inside an event handler.
class X11ConnectionWatch {
public:
    X11ConnectionWatch();
    ~X11ConnectionWatch();
    X11ConnectionWatch(const X11ConnectionWatch&) = delete;
    X11ConnectionWatch& operator=(const X11ConnectionWatch&) = delete;
};
