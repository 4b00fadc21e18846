#include "platform/backend/X11Display.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

// After Qt: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>

namespace {

const char* const kPlatformVariable = "QT_QPA_PLATFORM";
const char* const kX11Platform = "xcb";
constexpr int kDisplayLostExit = 1;

void (*g_displayLostAction)(int status) = nullptr;
xcb_connection_t* g_connection = nullptr;
std::string g_displayName;
QtMessageHandler g_qtMessages = nullptr;
// Taken by the first thread that finds the connection broken and never given back: another one
// waits here while the first ends the process.
std::mutex g_displayLost;

[[noreturn]] void EndOnLostDisplay()
{
    g_displayLost.lock();
    std::fprintf(stderr, "%s: lost the connection to the X display '%s'\n", program_invocation_short_name,
                 g_displayName.c_str());
    if (g_displayLostAction != nullptr) {
        g_displayLostAction(kDisplayLostExit);
    }
    _exit(kDisplayLostExit);
}

// Xlib calls it, on any of the program's connections, where a request or a read fails.
int OnXlibIOError(Display*) { EndOnLostDisplay(); }

// Qt, finding its connection broken while it processes events, warns and calls exit().
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (xcb_connection_has_error(g_connection) != 0) {
        EndOnLostDisplay();
    }
    g_qtMessages(type, context, text);
}

// The same exit() where the user's logging rules keep Qt's warning from reaching us.
void OnExit()
{
    if (g_connection != nullptr && xcb_connection_has_error(g_connection) != 0) {
        EndOnLostDisplay();
    }
}

const char kPlatformSeparator = ';';
const char* const kXwaylandExtension = "XWAYLAND";
const QLatin1String kXwaylandOutput("XWAYLAND");

bool ListsPlatform(const std::string& list, const std::string& platform)
{
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = list.find(kPlatformSeparator, start);
        if (list.compare(start, end - start, platform) == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

}  // namespace

Display* QtX11Display()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

void FlushX11()
{
    if (Display* display = QtX11Display())
        XFlush(display);
}

bool X11PointerPosition(int* x, int* y)
{
    Display* display = QtX11Display();
    if (!display)
        return false;
    Window root = 0;
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, x, y, &windowX, &windowY, &mask) != 0;
}

bool X11ServerIsXwayland()
{
    Display* display = QtX11Display();
    if (!display)
        return false;
    static const bool xwayland = [display] {
        int opcode = 0;
        int event = 0;
        int error = 0;
        if (XQueryExtension(display, kXwaylandExtension, &opcode, &event, &error))
            return true;
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->name().startsWith(kXwaylandOutput))
                return true;
        }
        return false;
    }();
    return xwayland;
}

bool ChooseX11Platform(const char* program)
{
    const char* chosen = std::getenv(kPlatformVariable);
    if (chosen == nullptr || *chosen == '\0') {
        setenv(kPlatformVariable, kX11Platform, 1);
    } else if (std::strcmp(chosen, kX11Platform) != 0) {
        if (!ListsPlatform(chosen, kX11Platform))
            setenv(kPlatformVariable, (std::string(chosen) + kPlatformSeparator + kX11Platform).c_str(), 1);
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
    XCloseDisplay(display);
    return true;
}

void SetDisplayLostAction(void (*action)(int status)) { g_displayLostAction = action; }

X11ConnectionWatch::X11ConnectionWatch()
{
    Display* display = QtX11Display();
    if (display == nullptr) {
        return;
    }
    g_connection = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    g_displayName = DisplayString(display);
    // In place of Qt's own handlers, which end with exit().
    XSetIOErrorHandler(OnXlibIOError);
    g_qtMessages = qInstallMessageHandler(OnQtMessage);
    static const bool exitWatched = std::atexit(OnExit) == 0;
    (void)exitWatched;
}

// Qt frees its connection as it ends: from then on its messages go where they went before.
X11ConnectionWatch::~X11ConnectionWatch()
{
    g_connection = nullptr;
    if (g_qtMessages != nullptr) {
        qInstallMessageHandler(g_qtMessages);
    }
}
