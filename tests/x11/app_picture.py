#!/usr/bin/python3
"""Starts the real program in an X server of its own as a new user would (fresh home and XDG
folders, the built-in synthesiser playing into a WAV file), checks where its window opens, and
compares the picture on the screen pixel by pixel with the palette colours of the reset region's
colour indices, computed here on their own. Then the About box opens from the Help menu and
closes with Esc, which gives the keyboard back to the main window, whose File menu's exit ends
the program.

usage: app_picture.py PROGRAM
"""
import subprocess
import sys
import time

from x11session import (COLORS, DATA_COLUMN, EXIT_WAIT_S, HALF, IMAGE_LEFT, IMAGE_TOP, PALETTE, WINDOW_WAIT_S,
                        Screenshot, Session, colour_index, fail)

WINDOW = (327, 221, 370, 325)  # centred: ((1024 - 370) / 2, (768 - 325) / 2), no window manager
MAX_VIEW_TOP = 150  # the menu bar and the toolbar lie above the view
MENU_PAUSE_S = 0.5


def expected_picture():
    """Rows of the 80 x 80 picture as RGB bytes, the data line's column inverted."""
    rows = []
    for m in range(2 * HALF):
        row = bytearray()
        for k in range(2 * HALF):
            r, g, b = PALETTE[colour_index(k, m)]
            if k == DATA_COLUMN:
                r, g, b = 255 - r, 255 - g, 255 - b
            row += bytes((r, g, b))
        rows.append(bytes(row))
    return rows


def picture_mismatches(shot, left, top, expected):
    """How many picture pixels differ with the view's client origin at (left, top)."""
    bad = 0
    for m, row in enumerate(expected):
        line = shot.row(left + IMAGE_LEFT, top + IMAGE_TOP + m, 2 * HALF)
        bad += sum(1 for i in range(0, len(row), 3) if line[i:i + 3] != row[i:i + 3])
    return bad


def find_picture(session, window, expected):
    """Every candidate top of the view is tried until the whole picture matches."""
    wx, wy, _, _ = window
    best = None
    deadline = time.monotonic() + WINDOW_WAIT_S
    while time.monotonic() < deadline:
        shot = Screenshot(session.env)
        for view_top in range(wy, wy + MAX_VIEW_TOP):
            bad = picture_mismatches(shot, wx, view_top, expected)
            if bad == 0:
                return view_top - wy
            if best is None or bad < best[0]:
                best = (bad, view_top - wy)
        time.sleep(0.5)
    fail("the picture does not match: at best %d of %d pixels differ (view %d pixels below the window's top)"
         % (best[0], (2 * HALF) ** 2, best[1]))


def main():
    program = sys.argv[1]
    expected = expected_picture()
    assert len(PALETTE) == COLORS
    with Session() as session:
        app = session.launch(program, "--audio-file", session.path("out.wav"))
        wid, window = session.window()
        if window != WINDOW:
            fail("the window is at %s, not at %s" % (window, WINDOW))
        view_top = find_picture(session, window, expected)
        print("window at %s; the picture matches pixel by pixel, view %d pixels down" % (window, view_top))

        # Shown, the window has the keyboard without a window manager or a click.
        session.xdotool("key", "alt+h")
        time.sleep(MENU_PAUSE_S)
        session.xdotool("key", "a")
        time.sleep(MENU_PAUSE_S)
        if session.xdotool("getwindowfocus").strip() == wid:
            fail("Help > About did not open the About box")
        session.xdotool("key", "Escape")
        time.sleep(MENU_PAUSE_S)
        session.xdotool("key", "alt+f")
        time.sleep(MENU_PAUSE_S)
        session.xdotool("key", "x")
        try:
            status = app.wait(timeout=EXIT_WAIT_S)
        except subprocess.TimeoutExpired:
            fail("File > exit did not end the program")
        if status != 0:
            fail("the program ended with status %d after File > exit" % status)


if __name__ == "__main__":
    main()
