#!/usr/bin/python3
"""The sound server killed while the built-in synthesiser plays, then started again, as a user's
sound service restarts, and notes played on at once: the program says once that the server went
away and plays on; the notes after the server is back are heard on it, the first of them as loud
as the same notes before the outage (neither the notes played while the server was gone nor
those played while the new server is slow to ask for sound all sound at once); the take holds
every note, heard or not.

usage: sound_restart.py PROGRAM pulseaudio|pipewire
"""
import math
import sys
import time

from midi_take import read_take
from user_window import close_window
from x11session import AUDIBLE, SOUND_SERVER_GONE, Session, fail, slice_peaks, wait_until

STEP_S = 0.3  # longer than the default tempo step: each cell plays its note
# A PulseAudio server just started asks for its streams' sound late for about a second: before
# the outage the notes are played once it asks in time, after it as soon as it is back.
SETTLE_S = 2.0
SLICE_S = 0.01
ONSET_OF_LOUDEST = 0.25
FIRST_S = 0.1
LOUDER_AT_MOST_DB = 1.0
SAY_WITHIN_S = 5.0
CELLS_PLAYED = range(0, 4)  # one note, before the outage and again after it
CELLS_WHILE_GONE = range(34, 38)
NOTES_PER_CELL = 2  # the cell's note and its chord note
BACK = "tovarin: the sound server is back"


def first_peak(path):
    """The loudest sample of the recording's first FIRST_S of notes, from where it first comes
    near its loudest: what comes before (the effects' tail of the notes that sounded as the server
    went away) is far quieter."""
    peaks, seconds = slice_peaks(path, SLICE_S)
    if not peaks or max(peaks) < AUDIBLE:
        fail("the notes were not heard (peak %d)" % max(peaks or [0]))
    onset = next(i for i, peak in enumerate(peaks) if peak >= max(peaks) * ONSET_OF_LOUDEST)
    return max(peaks[onset:onset + round(FIRST_S / seconds)])


def record(session, name):
    """Records the sink into the named file, once the recorder's stream is there."""
    recorder = session.record_sink(session.path(name))
    wait_until(lambda: session.sound_server.pactl("list", "short", "source-outputs").stdout.strip(), "the recorder")
    return recorder


def finish(recorder):
    recorder.terminate()
    recorder.wait()


def main():
    program, server = sys.argv[1], sys.argv[2]
    with Session(window_manager=True, sound=server) as session:
        take = session.path("take.mid")
        session.launch(program, "--record", take)
        wid, geometry = session.window()
        origin = session.view_origin(geometry)

        recorder = record(session, "before.wav")
        time.sleep(SETTLE_S)
        session.play_cells(origin, CELLS_PLAYED, STEP_S)
        finish(recorder)
        session.sound_server.kill()  # the last note still sounds
        session.play_cells(origin, CELLS_WHILE_GONE, STEP_S)
        session.wait_until_said(SOUND_SERVER_GONE, SAY_WITHIN_S, "the sound server went away")

        session.sound_server.start()
        recorder = record(session, "after.wav")
        session.play_cells(origin, CELLS_PLAYED, STEP_S)
        time.sleep(SETTLE_S)  # the notes held back by a slow server come out
        finish(recorder)
        status = close_window(session, wid, True)
        output = session.output()

        if status != 0:
            fail("the program ended with status %d" % status, output)
        if output.count(SOUND_SERVER_GONE) != 1 or output.count(BACK) != 1:
            fail("expected the server's going and coming back said once each", output)
        before, after = first_peak(session.path("before.wav")), first_peak(session.path("after.wav"))
        louder_db = 20 * math.log10(after / before)
        if abs(louder_db) > LOUDER_AT_MOST_DB:
            fail("the first notes after the server came back peak at %d, the same notes before it at %d (%+.1f dB): "
                 "notes held back sound at once" % (after, before, louder_db))
        recorded = read_take(take)
        played = NOTES_PER_CELL * (2 * len(CELLS_PLAYED) + len(CELLS_WHILE_GONE))
        if recorded.note_ons() != played or recorded.notes_left_on():
            fail("the take is not complete: %d of %d note-ons, left on %s"
                 % (recorded.note_ons(), played, recorded.notes_left_on()))
        print("%s: killed and started again, said once, the first notes after it %+.1f dB, the take complete"
              % (server, louder_db))


if __name__ == "__main__":
    main()
