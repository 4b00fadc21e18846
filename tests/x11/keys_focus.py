#!/usr/bin/python3
"""The key commands work at once after a toolbar click, a menu opened and closed with Esc, and a
dialog, as they do at start: driven in a real X server as a person would (with a window manager
when asked), each U is heard as a cell's note a semitone higher in the recording.

usage: keys_focus.py PROGRAM [--window-manager]
"""
import subprocess
import sys
import time

import mido

from x11session import EXIT_WAIT_S, Screenshot, Session, fail, start_cell_notes

CELL = 40
PAUSE_S = 0.6  # over the tempo's wait of 160 ms, so each step is handled before the next
BELOW_STRIP_Y = 200
SCALE_C_GROUND = bytes((128, 128, 128))  # the C button's grey
MIN_GROUND_RUN = 8
MENU_TITLE = (25, 9)  # the first menu's title, from the window's top left
CLOSE_BOX_FROM_RIGHT = 8
VELOCITY = 127
SETTLE_TRIES = 20
SETTLE_PAUSE_S = 0.5


def find_scale_c_button(session, window, view_top):
    """The middle of the C button's grey ground, between the window's top and the view."""
    wx, wy, ww, _ = window
    shot = Screenshot(session.env)
    for y in range(wy, view_top):
        run = 0
        for x in range(wx, wx + ww):
            run = run + 1 if shot.rgb(x, y) == SCALE_C_GROUND else 0
            if run == MIN_GROUND_RUN:
                return x - run // 2, y + 2
    fail("the C button was not found on the toolbar")


def settled_window(session):
    """The window's id and its client area on the screen, once a window manager has stopped
    moving it (xwininfo's absolute place: xdotool's is off by the frame under a manager)."""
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


def played_notes(path):
    return [msg.note for msg in mido.MidiFile(path) if msg.type == "note_on" and msg.velocity == VELOCITY]


def main():
    program = sys.argv[1]
    window_manager = "--window-manager" in sys.argv[2:]
    with Session(window_manager=window_manager) as session:
        record = session.path("keys.mid")
        app = session.launch(program, "--record", record, "--audio-file", session.path("keys.wav"))
        wid, window = settled_window(session)
        origin = session.view_origin(window)
        wx, wy, ww, _ = window

        def step(*args):
            session.xdotool(*args)
            time.sleep(PAUSE_S)

        def press_u_and_play():
            step("key", "u")
            session.play_cell(origin, CELL)
            time.sleep(PAUSE_S)
            step("mousemove", str(origin[0] + 60), str(origin[1] + BELOW_STRIP_Y))

        steps = ["a click on the C button", "a menu opened and closed with Esc", "the About box"]
        step("mousemove", *map(str, find_scale_c_button(session, window, origin[1])), "click", "1")
        press_u_and_play()
        step("mousemove", str(wx + MENU_TITLE[0]), str(wy + MENU_TITLE[1]), "click", "1")
        step("key", "Escape")
        press_u_and_play()
        step("key", "alt+h")
        step("key", "a")
        if session.xdotool("getwindowfocus").strip() == wid:
            fail("Help > About did not open the About box")
        step("key", "Escape")
        press_u_and_play()

        if window_manager:
            extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], env=session.env,
                                     capture_output=True, text=True).stdout
            top = int(extents.split("=")[1].split(",")[2])
            session.xdotool("mousemove", str(wx + ww - CLOSE_BOX_FROM_RIGHT), str(wy - top // 2), "click", "1")
        else:
            step("key", "alt+f")
            session.xdotool("key", "x")
        try:
            app.wait(timeout=EXIT_WAIT_S)
        except subprocess.TimeoutExpired:
            fail("the program did not end when its window was closed")

        start = start_cell_notes()[CELL]
        expected = [start + n for n in range(1, len(steps) + 1)]
        played = played_notes(record)
        if played != expected:
            fail("U was not heard at once after each of: %s" % ", ".join(steps),
                 "expected cell %d to play %s, recorded %s" % (CELL + 1, expected, played))
        print("U transposed at once after %s" % ", ".join(steps))


if __name__ == "__main__":
    main()
