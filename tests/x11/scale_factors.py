#!/usr/bin/python3
"""The real program under absurd scale factors in its environment, on a desktop with a window
manager: each factor outside 0.5 to 8 (QT_SCALE_FACTOR, or an entry of QT_SCREEN_SCALE_FACTORS
in screen order or by screen name) is said in one line and ignored, the window comes up at the
desktop's own scale (1 here) with its picture painted, and the close box ends the program. A
sane entry beside an absurd one still scales the window.

usage: scale_factors.py PROGRAM
"""
import sys

from app_picture import centred, expected_picture, find_picture
from user_window import close_window
from x11session import Session, fail, wait_or_fail

IGNORED = "tovarin: %s is ignored: a scale factor is a number from 0.5 to 8\n"
# Of the window at 1, which the decorations take a little from.
DOUBLED_AT_LEAST = 1.9
# The first run, with no factor, gives the window at the desktop's scale. Qt names the screen of
# an Xvfb "screen".
CASES = [
    ({}, "", 1),
    ({"QT_SCALE_FACTOR": "-1"}, IGNORED % "QT_SCALE_FACTOR=-1", 1),
    ({"QT_SCALE_FACTOR": "0"}, IGNORED % "QT_SCALE_FACTOR=0", 1),
    ({"QT_SCALE_FACTOR": "0.01"}, IGNORED % "QT_SCALE_FACTOR=0.01", 1),
    ({"QT_SCALE_FACTOR": "1e9"}, IGNORED % "QT_SCALE_FACTOR=1e9", 1),
    ({"QT_SCALE_FACTOR": "two"}, IGNORED % "QT_SCALE_FACTOR=two", 1),
    ({"QT_SCREEN_SCALE_FACTORS": "-1"}, IGNORED % "QT_SCREEN_SCALE_FACTORS=-1", 1),
    ({"QT_SCREEN_SCALE_FACTORS": "screen=1e9"}, IGNORED % "QT_SCREEN_SCALE_FACTORS=screen=1e9", 1),
    ({"QT_SCREEN_SCALE_FACTORS": "other=0;screen=2"}, IGNORED % "QT_SCREEN_SCALE_FACTORS=other=0", 2),
]


def framed_window(session):
    """The main window's id and client area once the window manager has framed it and the program
    has fitted its size to the frame (centred on the screen again), the title page closed."""
    wid, _ = session.window(close_title_page=False)
    session.close_title_page(wid)

    def fitted():
        left, right, top, bottom = session.frame_extents(wid)
        x, y, width, height = client = session.client_geometry(wid)
        return top > 0 and centred((x - left, y - top, width + left + right, height + top + bottom)) and client

    return wid, wait_or_fail(fitted, "the window was not framed and centred in its frame")


def main():
    program = sys.argv[1]
    expected = expected_picture()
    width_at_1 = None
    with Session(window_manager=True) as session:
        for variables, line, scale in CASES:
            session.env.update(variables)
            session.launch(program, "--audio-file", session.path("out.wav"))
            wid, window = framed_window(session)
            if width_at_1 is None:
                width_at_1 = window[2]
            if scale == 1:
                if window[2] != width_at_1:
                    fail("%s: a window %d pixels wide, not %d as at scale 1" % (variables, window[2], width_at_1))
                find_picture(session, window, expected)
            elif window[2] < DOUBLED_AT_LEAST * width_at_1:
                fail("%s: a window %d pixels wide, not scaled by %d" % (variables, window[2], scale))
            status = close_window(session, wid, window_manager=True)
            if status != 0 or session.output() != line:
                fail("%s: expected status 0 and the one line" % variables, "status %d" % status, session.output())
            for name in variables:
                del session.env[name]
    print("each absurd scale factor said and ignored, the window painted at the desktop's scale")


if __name__ == "__main__":
    main()
