#!/usr/bin/python3
"""The main window as a user meets it: its place on the screen once a window manager has stopped
moving it, and closing it by the close box (File > Exit where there is no window manager)."""
import subprocess
import time

from x11session import EXIT_WAIT_S, fail

SETTLE_TRIES = 20
SETTLE_PAUSE_S = 0.5
CLOSE_BOX_FROM_RIGHT = 8
MENU_PAUSE_S = 0.5


def settled_window(session):
    """The window's id and its client area (x, y, width, height) on the screen: xwininfo's
    absolute place, as xdotool's is off by the frame under a window manager."""
    wid, _ = session.window()
    window = None
    for _ in range(SETTLE_TRIES):
        info = subprocess.run(["xwininfo", "-id", wid], env=session.env, capture_output=True, text=True).stdout
        fields = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
        again = tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        if again == window:
            return wid, window
        window = again
        time.sleep(SETTLE_PAUSE_S)
    fail("the window did not settle: last at %s" % (window,))


def close_window(session, wid, window, window_manager):
    """Clicks the close box at the right end of the title bar, or chooses File > Exit without a
    window manager; the program must end."""
    if window_manager:
        extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=session.env,
                                 capture_output=True, text=True).stdout
        top = int(extents.split("=")[1].split(",")[2])
        x, y, width, _ = window
        session.xdotool("mousemove", str(x + width - CLOSE_BOX_FROM_RIGHT), str(y - top // 2), "click", "1")
    else:
        session.xdotool("key", "alt+f")
        time.sleep(MENU_PAUSE_S)
        session.xdotool("key", "x")
    try:
        return session.app.wait(timeout=EXIT_WAIT_S)
    except subprocess.TimeoutExpired:
        fail("the program did not end when its window was closed")
