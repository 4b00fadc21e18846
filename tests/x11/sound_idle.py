#!/usr/bin/python3
"""The built-in synthesiser on a sound server (null sink) in a real X server: its stream says who
it is, as mixers show it; a note played with the pointer is heard; once everything has gone
silent the program's stream is suspended, so it costs the server nothing; the next note resumes
it and is heard from its onset.

usage: sound_idle.py PROGRAM [pulseaudio|pipewire]
"""
import re
import subprocess
import sys
import time

from x11session import AUDIBLE, EXIT_WAIT_S, SOUND_SERVERS, Session, fail, slice_peaks

TEMPO_S = 0.16  # the default wait before a note
NOTE_S = 1.0  # the hold timer stops a resting note after a second
SUSPEND_WITHIN_S = 6.0  # the release and the reverb's tail die away first
WINDOW_S = 0.05
# The stream's properties that mixers show: the program's name, its desktop entry's icon, and what
# it plays.
IDENTITY = {
    "application.name": "Tovarin",
    "application.icon_name": "org.example.Tovarin",
    "media.role": "music",
}


def stream_corked(env):
    """The program's stream on the sound server: True when suspended, None when there is none."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"], env=env, capture_output=True, text=True).stdout
    states = re.findall(r"Corked: (yes|no)", listing)
    return None if not states else states[0] == "yes"


def stream_properties(env):
    listing = subprocess.run(["pactl", "list", "sink-inputs"], env=env, capture_output=True, text=True).stdout
    return dict(re.findall(r'^\s*([\w.]+) = "(.*)"$', listing, re.MULTILINE))


def wait_for_corked(env, wanted, within):
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        if stream_corked(env) == wanted:
            return True
        time.sleep(0.1)
    return False


def bursts(path):
    """The start times (s) of the sounds in the recording, each after silence: the 50 ms windows
    whose peak is audible and whose window before is not."""
    peaks, seconds = slice_peaks(path, WINDOW_S)
    loud = [i * seconds for i, peak in enumerate(peaks) if peak > AUDIBLE]
    return [t for i, t in enumerate(loud) if i == 0 or t - loud[i - 1] > WINDOW_S * 1.5]


def main():
    program = sys.argv[1]
    server = sys.argv[2] if len(sys.argv) > 2 else SOUND_SERVERS[0]
    with Session(window_manager=True, sound=server) as session:
        recording = session.path("heard.wav")
        recorder = session.record_sink(recording)
        app = session.launch(program)
        origin = session.view_origin(session.window()[1])
        if not wait_for_corked(session.env, True, SUSPEND_WITHIN_S):
            fail("the stream is not suspended before anything sounds: %s" % stream_corked(session.env))
        session.play_cell(origin, 40)
        if not wait_for_corked(session.env, False, NOTE_S):
            fail("the first note did not resume the stream")
        properties = stream_properties(session.env)
        wrong = {key: properties.get(key) for key, value in IDENTITY.items() if properties.get(key) != value}
        if wrong:
            fail("the stream does not say who it is: %s" % wrong, properties)
        if not wait_for_corked(session.env, True, SUSPEND_WITHIN_S + NOTE_S):
            fail("the stream was not suspended once the note had died away")
        session.play_cell(origin, 41)
        if not wait_for_corked(session.env, False, NOTE_S):
            fail("the note after the suspension did not resume the stream")
        time.sleep(NOTE_S + TEMPO_S + 0.5)  # the note heard to its end: the monitor shows no time to wait on
        recorder.terminate()
        recorder.wait()
        app.terminate()
        app.wait(timeout=EXIT_WAIT_S)

        # The monitor's clock stops while nothing plays, so the recording tells the order of the
        # sounds, not their times: two notes, with silence between them.
        heard = bursts(recording)
        if len(heard) != 2:
            fail("expected two notes with silence between them", "sounds from: %s" % heard)
        print("%s: the stream named, two notes heard, the stream suspended in between" % server)

if __name__ == "__main__":
    main()
