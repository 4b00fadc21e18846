#!/usr/bin/python3
"""The sound server killed while the built-in synthesiser plays, then started again, as a user's
sound service restarts: the program says once that the server went away and plays on; the notes
after the server is back are heard on it, the first alone and no louder than those after it (the
notes played while the server was gone are not heard with it); the take holds every note, heard or
not.

usage: sound_restart.py PROGRAM pulseaudio|pipewire
"""
import sys
import time

from midi_take import read_take
from user_window import close_window
from x11session import AUDIBLE, SOUND_SERVER_GONE, Session, fail, slice_peaks

STEP_S = 0.3  # longer than the default tempo step: each cell plays its note
NOTE_S = 1.0
# A PulseAudio server just started asks for its streams' sound late for about a second.
SETTLE_S = 2.0
SLICE_S = 0.05
ONSET_OF_LOUDEST = 0.25
LOUDER_AT_MOST = 1.5  # the cells' notes differ by less; all of them at once are twice as loud
SAY_WITHIN_S = 5.0
CELLS_BEFORE = range(30, 34)
CELLS_WHILE_GONE = range(34, 38)
CELLS_AFTER = range(38, 42)
NOTES_PER_CELL = 2  # the cell's note and its chord note
BACK = "tovarin: the sound server is back"


def main():
    program, server = sys.argv[1], sys.argv[2]
    with Session(window_manager=True, sound=server) as session:
        take = session.path("take.mid")
        session.launch(program, "--record", take)
        wid, geometry = session.window()
        origin = session.view_origin(geometry)

        session.play_cells(origin, CELLS_BEFORE, STEP_S)
        session.sound_server.kill()  # the last note still sounds
        session.play_cells(origin, CELLS_WHILE_GONE, STEP_S)
        session.wait_until_said(SOUND_SERVER_GONE, SAY_WITHIN_S, "the sound server went away")

        session.sound_server.start()
        heard = session.path("heard.wav")
        recorder = session.record_sink(heard)
        time.sleep(SETTLE_S)
        session.play_cells(origin, CELLS_AFTER, STEP_S)
        time.sleep(NOTE_S)
        recorder.terminate()
        recorder.wait()
        status = close_window(session, wid, True)
        output = session.output()

        if status != 0:
            fail("the program ended with status %d" % status, output)
        if output.count(SOUND_SERVER_GONE) != 1 or output.count(BACK) != 1:
            fail("expected the server's going and coming back said once each", output)
        peaks, _ = slice_peaks(heard, SLICE_S)
        if not peaks or max(peaks) < AUDIBLE:
            fail("the notes after the server came back were not heard (peak %d)" % max(peaks or [0]))
        # Where the first note begins: what came back before it is the effects' tail of the notes
        # that sounded as the server went away, far quieter.
        onset = next(i for i, peak in enumerate(peaks) if peak >= max(peaks) * ONSET_OF_LOUDEST)
        step = round(STEP_S / SLICE_S)
        first, later = max(peaks[onset:onset + step]), max(peaks[onset + step:onset + len(CELLS_AFTER) * step])
        if first > LOUDER_AT_MOST * later:
            fail("the first note after the server came back peaks at %d, the next ones at %d: the notes played "
                 "while it was gone sound with it" % (first, later), peaks)
        recorded = read_take(take)
        played = NOTES_PER_CELL * (len(CELLS_BEFORE) + len(CELLS_WHILE_GONE) + len(CELLS_AFTER))
        if recorded.note_ons() != played or recorded.notes_left_on():
            fail("the take is not complete: %d of %d note-ons, left on %s"
                 % (recorded.note_ons(), played, recorded.notes_left_on()))
        print("%s: killed and started again, said once, the next notes heard, the take complete" % server)


if __name__ == "__main__":
    main()
