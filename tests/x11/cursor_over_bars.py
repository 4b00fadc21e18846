#!/usr/bin/python3
"""The pointing hand the view shows over its strip stays over the view: when the pointer leaves
the strip straight upwards onto the toolbar or the menu bar, these show their own cursor. Driven
with the real pointer in a real X server (with a window manager when asked); the shape on the
screen is read back from the X server.

usage: cursor_over_bars.py PROGRAM [--window-manager]
"""
import sys
import time

from Xlib import display as xdisplay

from user_window import close_window
from x11session import Session, fail

CELL = 40
HAND_HOT_SPOT = (10, 3)  # cursor 131's, as the resources give it
HAND_SIZE = (32, 32)
PAUSE_S = 0.4  # over the tempo's wait; well under the hold timer's second
BAR_ABOVE_VIEW = {"toolbar": 12, "menu bar": 40}  # pixels above the view's top


def cursor_shape(session):
    """The cursor the X server shows now: its size and hot spot."""
    screen = xdisplay.Display(session.env["DISPLAY"])
    try:
        # The server answers cursor requests once the client has said which version it speaks.
        screen.xfixes_query_version()
        image = screen.xfixes_get_cursor_image(screen.screen().root)
        return (image.width, image.height), (image.xhot, image.yhot)
    finally:
        screen.close()


def is_hand(shape):
    return shape == (HAND_SIZE, HAND_HOT_SPOT)


def main():
    program = sys.argv[1]
    window_manager = "--window-manager" in sys.argv[2:]
    with Session(window_manager=window_manager) as session:
        session.launch(program, "--audio-file", session.path("cursor.wav"))
        wid, window = session.window()
        origin = session.view_origin(window)
        x = origin[0] + 20 + 4 * CELL
        for bar, above in BAR_ABOVE_VIEW.items():
            session.play_cell(origin, CELL)
            time.sleep(PAUSE_S)
            if not is_hand(cursor_shape(session)):
                fail("the strip does not show the pointing hand: %s" % (cursor_shape(session),))
            session.xdotool("mousemove", str(x), str(origin[1] - above))
            time.sleep(PAUSE_S)
            if is_hand(cursor_shape(session)):
                fail("the pointing hand stays over the %s" % bar)
        close_window(session, wid, window_manager)
        print("the hand shows over the strip only, not over the %s" % " or the ".join(BAR_ABOVE_VIEW))


if __name__ == "__main__":
    main()
