#!/usr/bin/python3
"""The built-in synthesiser through a JACK server (a dummy device, under a server name of the
test's own, at a rate other than the synthesiser's own 48 kHz): with --audio-driver jack the
program's client, named after it, has its ports connected to the system's playback ports, and
what they carry, recorded with jack_rec, holds the notes played with the pointer, at their pitch.

usage: sound_jack.py PROGRAM
"""
import array
import os
import subprocess
import sys
import wave

from user_window import close_window
from x11session import AUDIBLE, Session, fail, slice_peaks, start_cell_notes, wait_until

RATE = 44100  # a CD's rate, which many JACK setups run at
PERIOD = 256
CLIENT_PORTS = ("Tovarin:left", "Tovarin:right")
PLAYBACK_PORTS = ("system:playback_1", "system:playback_2")
RECORD_S = 3
STEP_S = 0.3
CELLS = range(30, 36)
# The first note's pitch, from the period that its sound repeats with, some way into it.
PITCH_FROM_S = 0.05
PITCH_SAMPLES = 4096
PITCH_RANGE_HZ = (100.0, 1000.0)
PITCH_TOLERANCE = 0.03  # a semitone is 6 %
CLOSE_TO_BEST = 0.9  # the shortest period that repeats nearly as well as the best: not an octave below


def note_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def first_pitch_hz(path):
    """The pitch of the recording's first sound: the shortest lag at which its left channel
    correlates nearly as well with itself as at the best lag."""
    with wave.open(path) as audio:
        rate, channels = audio.getframerate(), audio.getnchannels()
        samples = array.array("h", audio.readframes(audio.getnframes()))[::channels]
    onset = next(i for i, s in enumerate(samples) if abs(s) > AUDIBLE)
    start = onset + int(PITCH_FROM_S * rate)
    window = samples[start:start + PITCH_SAMPLES]
    lags = range(int(rate / PITCH_RANGE_HZ[1]), int(rate / PITCH_RANGE_HZ[0]))
    scores = {lag: sum(a * b for a, b in zip(window, window[lag:])) / (len(window) - lag) for lag in lags}
    best = max(scores.values())
    lag = next(lag for lag in lags if scores[lag] >= CLOSE_TO_BEST * best and
               scores[lag] >= scores.get(lag - 1, 0) and scores[lag] >= scores.get(lag + 1, 0))
    return rate / lag


def connections(env):
    """Each port with the ports it is connected to, from jack_lsp -c."""
    listing = subprocess.run(["jack_lsp", "-c"], env=env, capture_output=True, text=True).stdout
    ports = {}
    for line in listing.splitlines():
        if line.startswith((" ", "\t")):
            ports[port].add(line.strip())
        else:
            port = line.strip()
            ports[port] = set()
    return ports


def start_jack_server(env, rate=RATE):
    """A JACK server on a dummy device under a name of the caller's own (set in env); ready once its
    playback ports show."""
    env.update(JACK_DEFAULT_SERVER="tovarin-test-%d" % os.getpid())
    server = subprocess.Popen(["jackd", "--no-realtime", "-d", "dummy", "-r", str(rate), "-p", str(PERIOD)],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: PLAYBACK_PORTS[0] in connections(env), "the JACK server")
    except BaseException:
        server.terminate()
        server.wait()
        raise
    return server


def main():
    program = sys.argv[1]
    with Session(window_manager=True) as session:
        server = start_jack_server(session.env)
        try:
            session.launch(program, "--audio-driver", "jack")
            wid, geometry = session.window()
            origin = session.view_origin(geometry)
            ports = connections(session.env)
            for client, playback in zip(CLIENT_PORTS, PLAYBACK_PORTS):
                if playback not in ports.get(client, ()):
                    fail("%s is not connected to %s" % (client, playback), ports)

            heard = session.path("heard.wav")
            recorder = subprocess.Popen(["jack_rec", "-f", heard, "-d", str(RECORD_S), "-b", "16", *CLIENT_PORTS],
                                        env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            session.play_cells(origin, CELLS, STEP_S)
            recorder.wait(timeout=2 * RECORD_S)
            status = close_window(session, wid, True)
        finally:
            server.terminate()
            server.wait()
        if status != 0:
            fail("the program ended with status %d" % status, session.output())
        peaks, _ = slice_peaks(heard, 0.05)
        if not peaks or max(peaks) < AUDIBLE:
            fail("the program's JACK ports carried no notes (peak %d)" % max(peaks or [0]), session.output())
        heard_hz, wanted_hz = first_pitch_hz(heard), note_hz(start_cell_notes()[CELLS[0]])
        if abs(heard_hz / wanted_hz - 1.0) > PITCH_TOLERANCE:
            fail("the first note sounds at %.1f Hz, not %.1f Hz" % (heard_hz, wanted_hz))
        print("JACK: the client's ports connected to the playback ports carry the notes, at %.1f Hz for %.1f Hz"
              % (heard_hz, wanted_hz))


if __name__ == "__main__":
    main()
