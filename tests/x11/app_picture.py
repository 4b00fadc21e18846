#!/usr/bin/python3
"""Starts the real program in an X server of its own as a new user would (fresh home and XDG
folders), checks where its window opens, and compares the picture on the screen pixel by pixel
with the palette colours of the reset region's colour indices, computed here on their own. Then
the About box opens from the Help menu and closes with Esc, which gives the keyboard back to the
main window, which is then closed.

bare: no window manager, the built-in synthesiser playing into a WAV file: the window is exactly
370 x 325 and centred, and File > exit ends the program.
desktop: under Openbox with tall title bars and a sound server: the client area holds everything
the view draws, the window is fixed-size and centred, and the close box ends the program.

usage: app_picture.py PROGRAM bare|desktop
"""
import sys

from user_window import close_window, open_menu
from x11session import (CENTER_X, CENTER_Y, COLORS, DATA_COLUMN, HALF, IMAGE_LEFT, IMAGE_TOP, PALETTE, SCREEN, SPAN,
                        Screenshot, Session, colour_index, fail, wait_for)

WINDOW = (327, 221, 370, 325)  # centred: ((1024 - 370) / 2, (768 - 325) / 2), no window manager
MAX_VIEW_TOP = 150  # the menu bar and the toolbar lie above the view
VIEW_EXTENT = (345, 244)  # the scale graph's right edge; the bottom of the text lines at y = 232
TITLE_FONT_PT = 24  # title bars well over 32 pixels


def expected_picture(center=(CENTER_X, CENTER_Y), span=SPAN):
    """Rows of the 80 x 80 picture of the region (the reset one unless given) as RGB bytes, the
    data line's column inverted."""
    rows = []
    for m in range(2 * HALF):
        row = bytearray()
        for k in range(2 * HALF):
            r, g, b = PALETTE[colour_index(k, m, center, span)]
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

    def matched():
        nonlocal best
        shot = Screenshot(session.env)
        for view_top in range(wy, wy + MAX_VIEW_TOP):
            bad = picture_mismatches(shot, wx, view_top, expected)
            if best is None or bad < best[0]:
                best = (bad, view_top - wy)
            if bad == 0:
                return True
        return False

    if not wait_for(matched):
        fail("the picture does not match: at best %d of %d pixels differ (view %d pixels below the window's top)"
             % (best[0], (2 * HALF) ** 2, best[1]))
    return best[1]


def centred(frame):
    """Within a pixel, on the screen."""
    fx, fy, fw, fh = frame
    return all(abs(at - (screen - size) // 2) <= 1 for at, size, screen in ((fx, fw, SCREEN[0]), (fy, fh, SCREEN[1])))


def decorated_window(session):
    """The window once the window manager has framed it and the program has fitted its size to
    the frame (the client area is no longer the bare window's, and centred again): its id,
    client area and frame."""
    wid, _ = session.window()
    seen = None

    def fitted():
        nonlocal seen
        left, right, top, bottom = session.frame_extents(wid)
        x, y, width, height = client = session.client_geometry(wid)
        seen = top, client, (x - left, y - top, width + left + right, height + top + bottom)
        return top > 0 and (width, height) != WINDOW[2:] and centred(seen[2])

    wait_for(fitted)
    top, client, frame = seen
    if top == 0:
        fail("the window manager did not decorate the window")
    return wid, client, frame


def check_desktop_geometry(session, wid, client, frame):
    """Everything drawn fits in the client area; the program's icon; fixed size; centred within
    a pixel."""
    cx, cy, cw, ch = client
    fx, fy, fw, fh = frame
    if fh - ch < 32:
        fail("the title bar should be 32 pixels or more for this test; the frame is %s" % (frame,))
    ox, oy = session.view_origin(client)
    if ox + VIEW_EXTENT[0] > cx + cw or oy + VIEW_EXTENT[1] > cy + ch:
        fail("the view at (%d, %d) needs %s, but the client area is %s" % (ox, oy, VIEW_EXTENT, client))
    if not centred(frame):
        fail("the frame %s is not centred on the %dx%d screen" % (frame, SCREEN[0], SCREEN[1]))
    if "Icon (32 x 32)" not in session.xprop(wid, "_NET_WM_ICON"):
        fail("the window does not carry the program's 32 x 32 icon")
    hints = session.xprop(wid, "WM_NORMAL_HINTS")
    fixed = "minimum size: %d by %d" % (cw, ch)
    if fixed not in hints or ("maximum size: %d by %d" % (cw, ch)) not in hints:
        fail("the window should be fixed at %dx%d" % (cw, ch), hints)
    return ox - cx, oy - cy


def check_about_box(session, wid):
    """Shown, the window has the keyboard without a click."""
    open_menu(session, "alt+h")
    session.xdotool("key", "a")
    if not wait_for(lambda: session.focused() != wid):
        fail("Help > About did not open the About box")
    session.xdotool("key", "Escape")
    if not wait_for(lambda: session.focused() == wid):
        fail("Esc did not give the keyboard back to the main window")


def check_exit(status, how):
    if status != 0:
        fail("the program ended with status %d after %s" % (status, how))


def bare(program, expected):
    with Session() as session:
        session.launch(program, "--audio-file", session.path("out.wav"))
        wid, window = session.window()
        if window != WINDOW:
            fail("the window is at %s, not at %s" % (window, WINDOW))
        view_top = find_picture(session, window, expected)
        print("window at %s; the picture matches pixel by pixel, view %d pixels down" % (window, view_top))
        check_about_box(session, wid)
        check_exit(close_window(session, wid, window_manager=False), "File > exit")


def desktop(program, expected):
    with Session(window_manager=True, sound=True, title_font_pt=TITLE_FONT_PT) as session:
        session.launch(program)
        wid, client, frame = decorated_window(session)
        view = check_desktop_geometry(session, wid, client, frame)
        bad = picture_mismatches(Screenshot(session.env), client[0] + view[0], client[1] + view[1], expected)
        if bad:
            fail("%d of %d picture pixels differ under the window manager" % (bad, (2 * HALF) ** 2))
        print("frame %s, client %s holds the whole view; the picture matches" % (frame, client))
        check_about_box(session, wid)
        check_exit(close_window(session, wid, window_manager=True), "the close box")


def main():
    program, mode = sys.argv[1], sys.argv[2]
    expected = expected_picture()
    assert len(PALETTE) == COLORS
    {"bare": bare, "desktop": desktop}[mode](program, expected)


if __name__ == "__main__":
    main()
