#!/usr/bin/python3
"""Takes the README's screenshot: the program built in build/, started in an X server of its own
under a window manager, a few notes played over the strip, its window captured with its frame.

usage: scripts/screenshot.py [OUTPUT.png]   (default: doc/screenshot.png)
"""
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "x11"))

from x11session import Session  # noqa: E402

PROGRAM = os.path.join(ROOT, "build", "app", "tovarin")
CELLS = (22, 27, 33, 41)
NOTE_PAUSE_S = 0.4
SETTLE_S = 0.5


def main():
    output = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "doc", "screenshot.png"))
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with Session(window_manager=True) as session:
        session.launch(PROGRAM, "--audio-file", session.path("notes.wav"))
        wid, client = session.window()
        time.sleep(SETTLE_S)  # the window manager frames the window
        client = session.client_geometry(wid)
        origin = session.view_origin(client)
        for cell in CELLS:
            session.play_cell(origin, cell)
            time.sleep(NOTE_PAUSE_S)
        session.xdotool("mousemove", "0", "0")  # the last note's name stays in the status line
        time.sleep(SETTLE_S)
        x, y, width, height = client
        left, right, top, bottom = session.frame_extents(wid)
        frame = "%dx%d+%d+%d" % (width + left + right, height + top + bottom, x - left, y - top)
        subprocess.run(["import", "-window", "root", "-crop", frame, "+repage", output], env=session.env, check=True)
    print("wrote " + output)


if __name__ == "__main__":
    main()
