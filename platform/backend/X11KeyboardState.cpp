#include "platform/backend/X11KeyboardState.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <bitset>

#include "base/WinTypes.h"
#include "platform/backend/X11Display.h"

// After Qt: Xlib defines macros that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace {

struct WatchedKey {
    int vk;
    KeySym syms[2];
};
constexpr WatchedKey kWatchedKeys[] = {
    {VK_CONTROL, {XK_Control_L, XK_Control_R}},
    {VK_ESCAPE, {XK_Escape, NoSymbol}},
};
constexpr int kWatchedKeyCount = sizeof kWatchedKeys / sizeof kWatchedKeys[0];

// kWatchedKeyCount when the key is not watched.
int IndexOf(int vk)
{
    int index = 0;
    while (index < kWatchedKeyCount && kWatchedKeys[index].vk != vk)
        ++index;
    return index;
}

// Raw events reach every client whatever the focus or grabs from this version on.
constexpr int kXIMajor = 2;
constexpr int kXIMinor = 2;

constexpr int kKeymapBytes = 32;
constexpr int kKeyCodes = kKeymapBytes * 8;

std::bitset<kKeyCodes> QueryKeymap(Display* display)
{
    char keys[kKeymapBytes];
    XQueryKeymap(display, keys);
    std::bitset<kKeyCodes> down;
    for (int code = 0; code < kKeyCodes; ++code)
        down[code] = (keys[code / 8] >> (code % 8)) & 1;
    return down;
}

}  // namespace

struct X11KeyboardState::Connection {
    Display* display = nullptr;
    int xiOpcode = 0;
    bool rawEvents = false;  // false: the server has no XInput 2 and is asked each time
    std::bitset<kKeyCodes> down;
    std::bitset<kKeyCodes> seenDown;  // without raw events: down at the previous look
    std::bitset<kKeyCodes> codesOf[kWatchedKeyCount];
    bool pressed[kWatchedKeyCount] = {};
    // Owned by the application, which may go first.
    QPointer<QSocketNotifier> notifier;

    ~Connection()
    {
        delete notifier.data();
        if (display)
            XCloseDisplay(display);
    }

    void KeyWentDown(int code)
    {
        down[code] = true;
        for (int i = 0; i < kWatchedKeyCount; ++i)
            pressed[i] = pressed[i] || codesOf[i][code];
    }

    // Takes in what the server has sent so far; reads the socket without waiting or asking.
    void Drain()
    {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != xiOpcode || !XGetEventData(display, cookie))
                continue;
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            if (raw->detail >= 0 && raw->detail < kKeyCodes) {
                if (cookie->evtype == XI_RawKeyPress)
                    KeyWentDown(raw->detail);
                else if (cookie->evtype == XI_RawKeyRelease)
                    down[raw->detail] = false;
            }
            XFreeEventData(display, cookie);
        }
    }

    void AskTheServer()
    {
        down = QueryKeymap(display);
        const std::bitset<kKeyCodes> wentDown = down & ~seenDown;
        seenDown = down;
        for (int i = 0; i < kWatchedKeyCount; ++i)
            pressed[i] = pressed[i] || (wentDown & codesOf[i]).any();
    }
};

X11KeyboardState& X11KeyboardState::Instance()
{
    static X11KeyboardState state;
    return state;
}

X11KeyboardState::X11KeyboardState()
{
    Display* qt = QtX11Display();
    if (!qt)
        return;
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(DisplayString(qt));
    if (!connection->display)
        return;
    Display* display = connection->display;
    for (int i = 0; i < kWatchedKeyCount; ++i) {
        for (const KeySym sym : kWatchedKeys[i].syms) {
            const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
            if (code != 0)
                connection->codesOf[i][code] = true;
        }
    }
    int event = 0;
    int error = 0;
    int major = kXIMajor;
    int minor = kXIMinor;
    if (XQueryExtension(display, "XInputExtension", &connection->xiOpcode, &event, &error) &&
        XIQueryVersion(display, &major, &minor) == Success) {
        unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(mask, XI_RawKeyPress);
        XISetMask(mask, XI_RawKeyRelease);
        XIEventMask events{XIAllMasterDevices, static_cast<int>(sizeof mask), mask};
        XISelectEvents(display, DefaultRootWindow(display), &events, 1);
        // Selected first, so no change falls between the snapshot and the events.
        connection->down = QueryKeymap(display);
        connection->rawEvents = true;
        // Events are taken in as they come while the loop runs, so they never pile up.
        connection->notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, qApp);
        Connection* c = connection.get();
        QObject::connect(connection->notifier.data(), &QSocketNotifier::activated, [c] { c->Drain(); });
    }
    m_connection = std::move(connection);
}

X11KeyboardState::~X11KeyboardState() = default;

bool X11KeyboardState::Watches(int vk) const { return m_connection && IndexOf(vk) < kWatchedKeyCount; }

X11KeyboardState::Reading X11KeyboardState::Read(int vk)
{
    const int index = IndexOf(vk);
    if (!m_connection || index == kWatchedKeyCount)
        return {false, false};
    Connection& c = *m_connection;
    if (c.rawEvents)
        c.Drain();
    else
        c.AskTheServer();
    const Reading reading{(c.down & c.codesOf[index]).any(), c.pressed[index]};
    c.pressed[index] = false;
    return reading;
}
