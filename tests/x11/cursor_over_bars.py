#!/usr/bin/python3
"""The pointing hand the view shows over its strip stays over the view: when the pointer leaves
the strip straight upwards onto the toolbar or the menu bar, these show their own cursor. Driven
with the real pointer in a real X server (with a window manager when asked); the shape on the
screen is read back from the X server.

usage: cursor_over_bars.py PROGRAM [--window-manager]
"""
import sys

from Xlib import display as xdisplay

from user_window import close_window
from x11session import CELL_WIDTH, STRIP_LEFT, Session, fail, wait_for

HAND_HOT_SPOT = (10, 3)  # cursor 131's, as the resources give it
HAND_SIZE = (32, 32)
# Well under the hold timer's second, which would bring the arrow back anyway.
HAND_GONE_WITHIN_S = 0.4
# Pixels above the view's top, and the cell left straight upwards to reach it (each another, so
# that the status line changes to name it).
BAR_ABOVE_VIEW = {"toolbar": (12, 40), "menu bar": (40, 41)}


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
        for bar, (above, cell) in BAR_ABOVE_VIEW.items():
            session.play_cell_shown(origin, cell)
            if not wait_for(lambda: is_hand(cursor_shape(session))):
                fail("the strip does not show the pointing hand: %s" % (cursor_shape(session),))
            x = origin[0] + STRIP_LEFT + CELL_WIDTH * cell
            session.xdotool("mousemove", str(x), str(origin[1] - above))
            if not wait_for(lambda: not is_hand(cursor_shape(session)), HAND_GONE_WITHIN_S):
                fail("the pointing hand stays over the %s" % bar)
        close_window(session, wid, window_manager)
        print("the hand shows over the strip only, not over the %s" % " or the ".join(BAR_ABOVE_VIEW))


if __name__ == "__main__":
    main()
