#!/usr/bin/python3
"""A sound server that takes connections and does not answer (stopped, as one still starting
under socket activation is slow to):

- playing: once the program's server went away, each note tries to connect to it again, and the
  window still answers and closes as usual;
- start, start-alsa: stopped before the program starts, with the default driver or plain ALSA,
  on a desktop whose ALSA default device leads to the server: neither the server's stream nor
  that device waits for it without end; the window is painted in time, one line says the server
  does not answer, and the close box ends the program;
- jack start: a JACK server stopped before the program starts with --audio-driver jack, the same.

usage: sound_stopped.py PROGRAM pulseaudio|pipewire playing|start|start-alsa
       sound_stopped.py PROGRAM jack start
"""
import os
import signal
import sys
import time

from midi_program import answer_message_box, main_window
from sound_alsa import ASOUNDRC
from sound_jack import start_jack_server
from startup_messages import NO_SOUND_HINT
from user_window import close_window
from x11session import SOUND_SERVER_GONE, Session, fail

SAY_WITHIN_S = 5.0
CELLS = range(30, 36)
PAINTED_WITHIN_S = 10.0
LATE_OUTPUT_S = 1.0  # a second line would come this soon: there is nothing else to wait on
NO_ANSWER = "no sound server answers (Timeout)"
# What the program is started with, and why it says it has no sound.
STARTS = {
    "start": ([], NO_ANSWER),
    "start-alsa": (["--audio-driver", "alsa"], "the default ALSA device leads to the sound server, and " + NO_ANSWER),
}
JACK_START = (["--audio-driver", "jack"], "no JACK server answers")


class Stopped:
    """A sound server stopped by SIGSTOP while in the block, continued after it."""

    def __init__(self, server):
        self._pid = server.pid

    def __enter__(self):
        os.kill(self._pid, signal.SIGSTOP)

    def __exit__(self, *_):
        os.kill(self._pid, signal.SIGCONT)


def while_playing(session, program):
    session.launch(program)
    wid, geometry = session.window()
    origin = session.view_origin(geometry)
    session.play_cell_shown(origin, CELLS[0] - 1)  # sounding as the server goes
    session.sound_server.kill()
    session.wait_until_said(SOUND_SERVER_GONE, SAY_WITHIN_S, "the sound server went away")

    session.sound_server.start()
    with Stopped(session.sound_server):
        session.play_cells(origin, CELLS)
        status = close_window(session, wid, True)
    if status != 0:
        fail("the program ended with status %d" % status, session.output())
    return "a stopped server tried at each note, the window closed as usual"


def at_start(session, server, program, args, why):
    line = "tovarin: %s; %s\n" % (why, NO_SOUND_HINT)
    with open(session.path(".asoundrc"), "w") as config:
        config.write(ASOUNDRC)
    with Stopped(server):
        started = time.monotonic()
        session.launch(program, *args)
        wid, _ = main_window(session)
        answer_message_box(session, wid)  # the first paint shows it
        painted = time.monotonic() - started
        session.close_title_page(wid)
        if painted > PAINTED_WITHIN_S:
            fail("the window was painted %.1f s after the start" % painted, session.output())
        session.wait_until_said(line, SAY_WITHIN_S, "the sound server did not answer")
        time.sleep(LATE_OUTPUT_S)
        if session.output() != line:
            fail("expected just the one line", session.output())
        status = close_window(session, wid, True)
    if status != 0:
        fail("the program ended with status %d" % status, session.output())
    return "stopped before the start (%s): painted after %.1f s, said once, closed" % (" ".join(args) or "auto", painted)


def main():
    program, server, mode = sys.argv[1:4]
    if server == "jack":
        with Session(window_manager=True) as session:
            jack = start_jack_server(session.env)
            try:
                done = at_start(session, jack, program, *JACK_START)
            finally:
                # Ended as it would end itself: a killed server keeps one of the few places in the
                # machine's JACK registry, and once they are taken no JACK server starts.
                jack.terminate()
                jack.wait()
    else:
        with Session(window_manager=True, sound=server) as session:
            if mode == "playing":
                done = while_playing(session, program)
            else:
                done = at_start(session, session.sound_server, program, *STARTS[mode])
    print("%s: %s" % (server, done))


if __name__ == "__main__":
    main()
