#!/usr/bin/python3
"""The real program with a tuning: --keyboard-map moves middle C, and so every key, a quarter-tone
up; a cell played with the real pointer is heard in the audio file at its key's pitch a
quarter-tone sharp, measured on the sound (an autocorrelation of the note across many periods)
against the key the take says was played.

usage: tuned_program.py PROGRAM
"""
import os
import signal
import sys
import time

import mido

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pitch import left_channel, measured_cents  # noqa: E402
from x11session import EXIT_WAIT_S, Session, fail  # noqa: E402

CELL = 30
# Silence in the audio file before the note, and the note held past the stretch measured.
SOUND_AFTER_S = 0.5
HOLD_S = 0.6
SHIFT_CENTS = 50.0
# The piano's samples are tuned to a few cents; the equal-tempered pitch is SHIFT_CENTS away.
TOLERANCE_CENTS = 10.0
MIDDLE_C_HZ = 440.0 * 2 ** (-9 / 12)
MEASURED_FROM_S = 0.1     # after the note-on, past the hammer
MEASURED_S = 0.15


def keyboard_map(path):
    """A linear map with middle C SHIFT_CENTS sharp."""
    with open(path, "w") as kbm:
        kbm.write("! a quarter-tone up\n0\n0\n127\n60\n60\n%.6f\n0\n" % (MIDDLE_C_HZ * 2 ** (SHIFT_CENTS / 1200)))


def first_note(take):
    """The time in ms and the key of the take's first note-on."""
    ticks = 0
    for message in mido.MidiFile(take).tracks[0]:
        ticks += message.time
        if message.type == "note_on" and message.velocity > 0:
            return ticks, message.note
    fail("the take holds no note")


def main():
    program = sys.argv[1]
    with Session() as session:
        kbm = session.path("quarter.kbm")
        keyboard_map(kbm)
        take = session.path("take.mid")
        wav = session.path("take.wav")
        session.launch(program, "--keyboard-map", kbm, "--record", take, "--audio-file", wav)
        wid, window = session.window()
        origin = session.view_origin(window)
        time.sleep(SOUND_AFTER_S)
        session.play_cell(origin, CELL)
        time.sleep(HOLD_S)
        session.app.send_signal(signal.SIGTERM)
        status = session.app.wait(timeout=EXIT_WAIT_S)
        if status != 128 + signal.SIGTERM:
            fail("ended with status %d" % status)

        ms, key = first_note(take)
        x, rate = left_channel(wav, ms / 1000.0 + MEASURED_FROM_S, MEASURED_S)
        expected = key * 100 + SHIFT_CENTS
        heard = measured_cents(x, rate, expected)
        if abs(heard - expected) > TOLERANCE_CENTS:
            fail("key %d heard at %.1f cents, expected %.1f (a quarter-tone above %d)" % (key, heard, expected, key * 100))
        print("key %d heard at %.1f cents, %.1f from its tuning" % (key, heard, heard - expected))


if __name__ == "__main__":
    main()
