#!/usr/bin/python3
"""The built-in synthesiser through a JACK server (a dummy device, under a server name of the
test's own): with --audio-driver jack the program's client, named after it, has its ports
connected to the system's playback ports, and what they carry, recorded with jack_rec, holds the
notes played with the pointer.

usage: sound_jack.py PROGRAM
"""
import os
import subprocess
import sys
import time

from user_window import close_window
from x11session import Session, fail, slice_peaks, wait_until

RATE = 48000
PERIOD = 256
CLIENT_PORTS = ("Tovarin:left", "Tovarin:right")
PLAYBACK_PORTS = ("system:playback_1", "system:playback_2")
RECORD_S = 3
STEP_S = 0.3
AUDIBLE = 300  # of 32767, about -40 dBFS
CELLS = range(36, 42)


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


def start_jack_server(env):
    """A JACK server on a dummy device under a name of the caller's own (set in env), which no
    client may start by itself; ready once its playback ports show."""
    env.update(JACK_DEFAULT_SERVER="tovarin-test-%d" % os.getpid(), JACK_NO_START_SERVER="1")
    server = subprocess.Popen(["jackd", "--no-realtime", "-d", "dummy", "-r", str(RATE), "-p", str(PERIOD)],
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
            for cell in CELLS:
                session.play_cell(origin, cell)
                time.sleep(STEP_S)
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
        print("JACK: the client's ports connected to the playback ports carry the notes")


if __name__ == "__main__":
    main()
