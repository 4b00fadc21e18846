#!/usr/bin/python3
"""The real program on a scaled screen (QT_SCALE_FACTOR), as its user sees it in a screenshot.

usage: hidpi.py PROGRAM 2|1.5

2:   the picture exact, each of its pixels a block of 2 x 2 of its palette colour; the texts drawn
     at the screen's resolution, not as blocks; the pointer on the right half of a cell's last
     pixel plays that cell, as at 1x.
1.5: the picture exact, its pixels blocks of one and two screen pixels where a pointer there
     counts in them, rounded as the program rounds; the pointer on a cell's last screen pixel
     plays that cell.
(At 1x the other tests of the real program compare the screen with the program's own pixels.)
"""
import math
import sys
import time

from app_picture import expected_picture
from auto_performance import recorded
from user_window import close_window
from x11session import (CELL_WIDTH, CELLS, HALF, IMAGE_LEFT, IMAGE_TOP, PLAY_Y, STATUS_LINE, STRIP_LEFT, STRIP_TOP,
                        WINDOW_WAIT_S, Screenshot, Session, fail, start_cell_notes, wait_or_fail)

BLACK = bytes((0, 0, 0))
# The status and key lines under the strip (the program's pixels): texts on the view's grey.
TEXT_BAND = (0, 160, 340, 80)
# Where texts are drawn finer than the program's pixels there are many such blocks; a text
# enlarged from 1x has none.
MIN_FINE_BLOCKS = 200
# Cells whose right neighbour plays another note.
CELLS_PLAYED = (11, 17, 30, 44, 62)


def device(v, scale):
    """A coordinate of the program's on the screen: rounded half away from zero, as the program does."""
    return int(math.floor(v * scale + 0.5))


def find_view(session, window, scale):
    """The view's origin on the screen, from the strip's top edge: the longest row of black."""
    wx, wy, ww, wh = window
    run = device(CELLS * CELL_WIDTH, scale)
    edge = BLACK * run
    deadline = time.monotonic() + WINDOW_WAIT_S
    while time.monotonic() < deadline:
        shot = Screenshot(session.env)
        for y in range(wy, wy + wh):
            for x in range(wx, wx + ww - run):
                if shot.row(x, y, run) == edge and shot.rgb(x + run, y) != BLACK:
                    return shot, (x - device(STRIP_LEFT, scale), y - device(STRIP_TOP, scale))
        time.sleep(0.3)
    fail("the strip of cells was not drawn")


def check_picture(shot, origin, expected, scale):
    """Each screen pixel of the picture has the colour of the program's pixel it lies in, the one a
    pointer there stands on: at 2x each program pixel a block of 2 x 2, at 1.5 blocks of one and
    two screen pixels in turn, none smoothed or shifted."""
    left, size = device(IMAGE_LEFT, scale), device(2 * HALF, scale)
    top = device(IMAGE_TOP, scale)
    bad = []
    for y in range(top, top + size):
        row = expected[int(y / scale) - IMAGE_TOP]
        for x in range(left, left + size):
            k = int(x / scale) - IMAGE_LEFT
            if shot.rgb(origin[0] + x, origin[1] + y) != row[3 * k:3 * k + 3]:
                bad.append((k, int(y / scale) - IMAGE_TOP))
    if bad:
        fail("%d screen pixels of the picture are not of their program pixel's colour, the first in %s"
             % (len(bad), bad[0]))


def fine_text_blocks(shot, origin):
    """How many blocks of 2 x 2 in the text band are not of one colour."""
    x0, y0, width, height = TEXT_BAND
    count = 0
    for y in range(y0, y0 + height):
        for x in range(x0, x0 + width):
            left, top = origin[0] + 2 * x, origin[1] + 2 * y
            block = shot.row(left, top, 2) + shot.row(left, top + 1, 2)
            if any(block[i:i + 3] != block[:3] for i in (3, 6, 9)):
                count += 1
    return count


def check_hits(session, wid, origin, record_path, scale):
    """The pointer on the last screen pixel of a cell, just before the next cell, plays that cell."""
    status_line = tuple(device(v, scale) for v in STATUS_LINE)

    for cell in CELLS_PLAYED:
        x = origin[0] + device(STRIP_LEFT + CELL_WIDTH * (cell + 1), scale) - 1
        before = session.view_pixels(origin, status_line)
        session.xdotool("mousemove", str(x), str(origin[1] + device(PLAY_Y, scale) + 1))
        wait_or_fail(lambda: session.view_pixels(origin, status_line) != before,
                     "the pointer on cell %d's last pixel played nothing" % (cell + 1))
    session.xdotool("mousemove", "0", "0")
    status = close_window(session, wid, window_manager=False)
    if status != 0:
        fail("the program ended with status %d" % status, session.output())
    cells = start_cell_notes()
    played = [note for _, note, _ in recorded(record_path)[0]]
    expected = [cells[c] for c in CELLS_PLAYED]
    if played != expected:
        fail("the pointer on a cell's last pixel did not play that cell",
             "expected %s, played %s (the next cells' notes: %s)" % (expected, played,
                                                                     [cells[c + 1] for c in CELLS_PLAYED]))


def main():
    program, scale = sys.argv[1], float(sys.argv[2])
    with Session() as session:
        session.env["QT_SCALE_FACTOR"] = sys.argv[2]
        record = session.path("take.mid")
        session.launch(program, "--record", record, "--audio-file", session.path("out.wav"))
        wid, window = session.window()
        shot, origin = find_view(session, window, scale)
        expected = expected_picture()
        check_picture(shot, origin, expected, scale)
        if scale == 2:
            fine = fine_text_blocks(shot, origin)
            if fine < MIN_FINE_BLOCKS:
                fail("the texts are enlarged from 1x: %d blocks of 2 x 2 finer than a pixel" % fine)
            check_hits(session, wid, origin, record, scale)
            print("at 2x: the picture doubled exactly, %d blocks of text finer than a pixel, the cells hit as at 1x"
                  % fine)
        else:
            check_hits(session, wid, origin, record, scale)
            print("at %s: the picture exact, the cells hit as at 1x" % sys.argv[2])


if __name__ == "__main__":
    main()
