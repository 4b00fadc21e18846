#!/usr/bin/python3
"""A sound server that takes connections and does not answer (stopped, as one still starting
under socket activation is slow to): once the program's server went away, each note tries to
connect to it again, and the window still answers and closes as usual.

usage: sound_stopped.py PROGRAM pulseaudio|pipewire
"""
import os
import signal
import sys
import time

from user_window import close_window
from x11session import SOUND_SERVER_GONE, Session, fail

STEP_S = 0.3  # longer than the default tempo step: each cell plays its note
SAY_WITHIN_S = 5.0
CELLS = range(30, 36)


def main():
    program, server = sys.argv[1], sys.argv[2]
    with Session(window_manager=True, sound=server) as session:
        session.launch(program)
        wid, geometry = session.window()
        origin = session.view_origin(geometry)
        session.play_cell(origin, CELLS[0])
        time.sleep(STEP_S)
        session.sound_server.kill()
        session.wait_until_said(SOUND_SERVER_GONE, SAY_WITHIN_S, "the sound server went away")

        session.sound_server.start()
        stopped = session.sound_server.pid
        os.kill(stopped, signal.SIGSTOP)
        try:
            session.play_cells(origin, CELLS, STEP_S)
            status = close_window(session, wid, True)
        finally:
            os.kill(stopped, signal.SIGCONT)
        if status != 0:
            fail("the program ended with status %d" % status, session.output())
        print("%s: a stopped server tried at each note, the window closed as usual" % server)


if __name__ == "__main__":
    main()
