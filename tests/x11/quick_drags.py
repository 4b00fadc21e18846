#!/usr/bin/python3
"""Nine quick zoom drags in a row on the picture, made with the real pointer in a real X server
(with a window manager when asked) faster than the program repaints: each must zoom once, so the
picture on the screen ends as the ninth zoom's, computed here on its own.

usage: quick_drags.py PROGRAM [--window-manager]
"""
import sys

from app_picture import expected_picture
from user_window import close_window
from x11session import CENTER_X, CENTER_Y, HALF, IMAGE_LEFT, IMAGE_TOP, SPAN, Screenshot, Session, fail, wait_for

# Presses alternate between two points further apart than a double-click allows.
STARTS = ((54, 66), (66, 54))
HALF_SIDE = 20
DRAGS = 9


def regions():
    """The region after each number of drags, as the view computes it from each square."""
    center_x, center_y, span = CENTER_X, CENTER_Y, SPAN
    found = [(center_x, center_y, span)]
    for drag in range(DRAGS):
        start_x, start_y = STARTS[drag % len(STARTS)]
        dx = start_x - IMAGE_LEFT - HALF
        dy = start_y - IMAGE_TOP - HALF
        center_x = (dx / HALF) * span + center_x
        center_y = (dy / HALF) * span + center_y
        span = (HALF_SIDE / HALF) * span
        found.append((center_x, center_y, span))
    return found


def shown_picture(session, origin):
    shot = Screenshot(session.env)
    left, top = origin[0] + IMAGE_LEFT, origin[1] + IMAGE_TOP
    return [shot.row(left, top + m, 2 * HALF) for m in range(2 * HALF)]


def main():
    program = sys.argv[1]
    window_manager = "--window-manager" in sys.argv[2:]
    pictures = [expected_picture((center_x, center_y), span) for center_x, center_y, span in regions()]
    with Session(window_manager=window_manager) as session:
        session.launch(program, "--audio-file", session.path("drags.wav"))
        wid, window = session.window()
        origin = session.view_origin(window)
        if not wait_for(lambda: shown_picture(session, origin) == pictures[0]):
            fail("the start picture was not shown")
        drags = []
        for drag in range(DRAGS):
            start_x, start_y = STARTS[drag % len(STARTS)]
            x, y = origin[0] + start_x, origin[1] + start_y
            drags += ["mousemove", "--sync", str(x), str(y), "mousedown", "1",
                      "mousemove", "--sync", str(x + HALF_SIDE), str(y + HALF_SIDE), "mouseup", "1"]
        session.xdotool(*drags)

        shown = None

        def zoomed():
            nonlocal shown
            shown = shown_picture(session, origin)
            return shown == pictures[-1]

        wait_for(zoomed)
        close_window(session, wid, window_manager)
        if shown != pictures[-1]:
            zooms = [n for n, expected in enumerate(pictures) if expected == shown]
            fail("%d quick drags did not each zoom once" % DRAGS,
                 "the picture shown is the one after %s" % (
                     "%d zooms" % zooms[0] if zooms else "no number of these zooms"))
        print("%d quick drags zoomed %d times" % (DRAGS, DRAGS))


if __name__ == "__main__":
    main()
