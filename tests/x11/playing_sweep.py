#!/usr/bin/python3
"""Sweeps the real pointer over the 80 cells of the strip in a real X server, on a desktop (window
manager, sound server) as a person would, and checks the recording: the start picture's cell
notes in order, each with its chord note.

usage: playing_sweep.py PROGRAM
"""
import sys

import mido

from x11session import CELLS, CHORD_INTERVAL, EXIT_WAIT_S, Session, fail, start_cell_notes

VELOCITY = 127
CHORD_VELOCITY = 95


def recorded_note_ons(path):
    return [(msg.note, msg.velocity) for msg in mido.MidiFile(path) if msg.type == "note_on" and msg.velocity > 0]


def main():
    program = sys.argv[1]
    with Session(window_manager=True, sound=True) as session:
        record = session.path("sweep.mid")
        app = session.launch(program, "--record", record)
        origin = session.view_origin(session.window()[1])
        for cell in range(CELLS):
            session.play_cell_shown(origin, cell)
        app.terminate()
        app.wait(timeout=EXIT_WAIT_S)

        played = recorded_note_ons(record)
        expected = []
        for note in start_cell_notes():
            expected += [(note, VELOCITY), (note + CHORD_INTERVAL, CHORD_VELOCITY)]
        if played != expected:
            fail("the sweep did not play the start picture's cell notes in order",
                 "expected: %s" % expected, "recorded: %s" % played)
        print("80 cells played in order, each with its chord note")


if __name__ == "__main__":
    main()
