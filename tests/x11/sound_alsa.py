#!/usr/bin/python3
"""The built-in synthesiser through FluidSynth's ALSA driver (--audio-driver alsa), on an ALSA
default device that leads to the session's PulseAudio server, so the sink's monitor tells what
was heard: a note is heard; once it has died away the program stops feeding the device; the next
note starts it again and is heard.

usage: sound_alsa.py PROGRAM
"""
import sys
import time

from sound_idle import NOTE_S, SUSPEND_WITHIN_S, TEMPO_S, bursts
from user_window import close_window
from x11session import Session, fail

# ALSA reads the user's own configuration: its default device becomes the sound server.
ASOUNDRC = "pcm.!default { type pulse }\nctl.!default { type pulse }\n"


def main():
    program = sys.argv[1]
    with Session(window_manager=True, sound="pulseaudio") as session:
        with open(session.path(".asoundrc"), "w") as config:
            config.write(ASOUNDRC)
        recording = session.path("heard.wav")
        recorder = session.record_sink(recording)
        session.launch(program, "--audio-driver", "alsa")
        wid, geometry = session.window()
        origin = session.view_origin(geometry)
        session.play_cell(origin, 40)
        time.sleep(NOTE_S + SUSPEND_WITHIN_S)  # died away, and rested
        session.play_cell(origin, 41)
        time.sleep(NOTE_S + TEMPO_S + 0.5)  # the note heard to its end: the monitor shows no time to wait on
        recorder.terminate()
        recorder.wait()
        status = close_window(session, wid, True)
        if status != 0 or session.output():
            fail("the program ended with status %d" % status, session.output())
        heard = bursts(recording)
        if len(heard) != 2:
            fail("expected two notes with silence between them", "sounds from: %s" % heard)
        print("ALSA: a note, a rest, and the next note heard")


if __name__ == "__main__":
    main()
