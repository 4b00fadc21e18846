#!/usr/bin/python3
"""The key commands work at once after a toolbar click, a menu opened and closed with Esc, and a
dialog, as they do at start; a dialog whose owner was clicked, activated by the window manager or
reached by Alt+Tab meanwhile still takes its keys. Driven in a real X server as a person would (with a window manager when asked),
each U is heard as a cell's note a semitone higher in the recording.

usage: keys_focus.py PROGRAM [--window-manager]
"""
import sys
import time

import mido

from user_window import close_menus, close_window, menu_opened_by, open_menu
from x11session import CELL_WIDTH, STRIP_LEFT, Screenshot, Session, fail, start_cell_notes, wait_for, wait_or_fail

CELL = 40
# A dialog's owner activated leaves nothing to see once the dialog has taken the keyboard back:
# the key comes this long after, when the hand-over is over.
ACTIVATED_S = 0.6
BELOW_STRIP_Y = 200
SCALE_C_GROUND = bytes((128, 128, 128))  # the C button's grey
MIN_GROUND_RUN = 8
MENU_TITLE = (25, 9)  # the first menu's title, from the window's top left
VELOCITY = 127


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


def played_notes(path):
    return [msg.note for msg in mido.MidiFile(path) if msg.type == "note_on" and msg.velocity == VELOCITY]


def main():
    program = sys.argv[1]
    window_manager = "--window-manager" in sys.argv[2:]
    with Session(window_manager=window_manager) as session:
        record = session.path("keys.mid")
        session.launch(program, "--record", record, "--audio-file", session.path("keys.wav"))
        wid, window = session.window()
        origin = session.view_origin(window)
        # Where the window stands once drawn: a window manager may have moved it meanwhile.
        window = session.client_geometry(wid)
        wx, wy, _, _ = window

        def press_u_and_play(after):
            """U, heard on the cell next played; the pointer then leaves the strip, so the next
            play of the cell is a new one."""
            session.xdotool("key", "u")
            before = session.status_line(origin)
            session.play_cell(origin, CELL)
            wait_or_fail(lambda: session.status_line(origin) != before,
                         "cell %d played no new note after %s" % (CELL + 1, after))
            session.xdotool("mousemove", str(origin[0] + 60), str(origin[1] + BELOW_STRIP_Y))

        def main_window_has_keyboard(after):
            wait_or_fail(lambda: session.focused() == wid, "the main window did not get the keyboard back after " + after)

        def open_about_box():
            open_menu(session, "alt+h")
            session.xdotool("key", "a")
            wait_or_fail(lambda: session.focused() != wid, "Help > About did not open the About box")
            return session.dialog(wid)

        def click_main_window_beside(dialog):
            """A click on the strip's first cell, left of the dialog: it plays nothing meanwhile."""
            if origin[0] + STRIP_LEFT + CELL_WIDTH >= dialog[0]:
                fail("the About box covers the strip's first cell")
            session.play_cell(origin, 0)
            session.xdotool("click", "1")

        steps = ["a click on the C button", "a menu opened and closed with Esc", "the About box"]
        # The About box's owner activated meanwhile: its keys still reach the box.
        owner_activations = [("a click on its owner", click_main_window_beside, "Escape")]
        if window_manager:
            owner_activations += [
                ("its owner activated by the window manager", lambda _: session.xdotool("windowactivate", wid),
                 "Return"),
                ("Alt+Tab", lambda _: session.xdotool("key", "alt+Tab"), "Escape")]
        session.xdotool("mousemove", *map(str, find_scale_c_button(session, window, origin[1])), "click", "1")
        press_u_and_play(steps[0])
        menu_opened_by(session, "mousemove", str(wx + MENU_TITLE[0]), str(wy + MENU_TITLE[1]), "click", "1")
        close_menus(session, wid, "Escape")
        press_u_and_play(steps[1])
        about, _ = open_about_box()
        session.xdotool("key", "Escape")
        session.wait_closed(about)
        main_window_has_keyboard(steps[2])
        press_u_and_play(steps[2])
        for what, activate_owner, closing_key in owner_activations:
            about, geometry = open_about_box()
            activate_owner(geometry)
            time.sleep(ACTIVATED_S)
            session.xdotool("key", closing_key)
            if not wait_for(lambda: about not in session.visible_windows()):
                fail("%s did not close the About box after %s" % (closing_key, what))
            step = "the About box closed with %s after %s" % (closing_key, what)
            main_window_has_keyboard(step)
            press_u_and_play(step)
            steps.append(step)

        close_window(session, wid, window_manager)

        start = start_cell_notes()[CELL]
        expected = [start + n for n in range(1, len(steps) + 1)]
        played = played_notes(record)
        if played != expected:
            fail("U was not heard at once after each of: %s" % ", ".join(steps),
                 "expected cell %d to play %s, recorded %s" % (CELL + 1, expected, played))
        print("U transposed at once after %s" % ", ".join(steps))


if __name__ == "__main__":
    main()
