#pragma once
// Ctrl and Esc as the X server's keyboard events say, read without a round trip: a connection
// of its own listens to raw key events (XInput 2), so a tap is kept however short, also while
// the thread is busy or asleep. A server without XInput 2 is asked at each read, and a tap
// between two reads is missed. Without a display (offscreen) every key reads as up.
#include <memory>

class X11KeyboardState {
public:
    // The one instance, opened on first use on Qt's display.
    static X11KeyboardState& Instance();
    ~X11KeyboardState();
    X11KeyboardState(const X11KeyboardState&) = delete;
    X11KeyboardState& operator=(const X11KeyboardState&) = delete;

    // VK_CONTROL or VK_ESCAPE: down now; pressed since the previous call for that key.
    struct Reading {
        bool down;
        bool pressed;
    };
    Reading Read(int vk);
    // True for Ctrl and Esc on a display; without one the key presses Qt delivers are all there is.
    bool Watches(int vk) const;

private:
    X11KeyboardState();
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};
