#!/usr/bin/python3
"""The performance without a window against the window's own: the same place file and seed,
played live in an X server by a click on "auto" at the fastest tempo, and with --perform. The
takes hold the same messages in the same order; each wait of the live take lasts what the
virtual clock's lasted, give or take the live tolerance.

usage: perform_live.py PROGRAM
"""
import os
import subprocess
import sys
import time

import mido

from x11session import AUTO_BUTTON, EXIT_WAIT_S, Session, fail

SEED = '7'
# The start place at the fastest tempo.
PLACE = '\n'.join(['tovarin-place 1.0', 'centre-x = %s' % (-0.7454285).hex(), 'centre-y = %s' % 0.113009.hex(),
                   'span = %s' % (1.6).hex(), 'scale = cscale', 'data-line = 40', 'spin = 40', 'modulation = 0',
                   'cells-modulated = 0', 'cell-shift = 0', 'transposition = -2', 'scale-high = 74',
                   'scale-low = 36', 'tempo = 20', 'cut = 0', 'meter = 1', 'voice = -1', 'reverb = 0',
                   'chorus = 0', 'modulation-depth = 0', 'chord-interval = 12', ''])
# As the automatic performance's own test: a wait ends once its time has passed, in slices of a
# few milliseconds, on a loaded machine.
LATE_MS = 150
EARLY_MS = 5
PERFORMANCE_WAIT_S = 60.0
QUIET_FOR_S = 2.0


def take(path):
    """Each message's bytes with its time in milliseconds."""
    messages, now = [], 0
    for message in mido.MidiFile(path).tracks[0]:
        now += message.time
        if not message.is_meta:
            messages.append((now, tuple(message.bytes())))
    return messages


def live_take(session, program, place, record):
    # Into an audio file: no sound server is needed.
    app = session.launch(program, place, '--seed', SEED, '--record', record, '--audio-file', session.path('live.wav'))
    origin = session.view_origin(session.window()[1])
    session.xdotool('mousemove', str(origin[0] + AUTO_BUTTON[0]), str(origin[1] + AUTO_BUTTON[1]), 'click', '1')
    # The take is flushed about once a second: it has ended once it stops growing.
    deadline, size, still_since = time.monotonic() + PERFORMANCE_WAIT_S, -1, time.monotonic()
    while time.monotonic() < deadline:
        now_size = os.path.getsize(record)
        if now_size != size:
            size, still_since = now_size, time.monotonic()
        elif size > 1000 and time.monotonic() - still_since > QUIET_FOR_S:
            break
        time.sleep(0.1)
    app.terminate()
    app.wait(timeout=EXIT_WAIT_S)
    return take(record)


def main():
    program = os.path.abspath(sys.argv[1])
    with Session() as session:
        place = session.path('fast.tovarin')
        with open(place, 'w') as f:
            f.write(PLACE)
        live = live_take(session, program, place, session.path('live.mid'))
        performed = session.path('performed.mid')
        env = {k: v for k, v in session.env.items() if k != 'DISPLAY'}
        subprocess.run([program, '--perform', place, '--seed', SEED, '--record', performed], env=env, check=True)
        virtual = take(performed)

    if [m for _, m in live] != [m for _, m in virtual]:
        first = next(i for i, (a, b) in enumerate(zip(live + [None], virtual + [None])) if a is None or b is None or
                     a[1] != b[1])
        fail('the takes differ from message %d on (%d live, %d performed)' % (first, len(live), len(virtual)),
             'live: %s' % live[first:first + 5], 'performed: %s' % virtual[first:first + 5])
    # The performance begins at the click, which the virtual clock makes at once.
    start = next(i for i, (_, m) in enumerate(virtual) if m[0] & 0xF0 == 0x90 and m[2] > 0)
    for i in range(start + 1, len(virtual)):
        waited = virtual[i][0] - virtual[i - 1][0]
        lasted = live[i][0] - live[i - 1][0]
        if not waited - EARLY_MS <= lasted <= waited + LATE_MS:
            fail('message %d came %d ms after the one before live, %d ms on the virtual clock'
                 % (i, lasted, waited))
    print('PASS: %d messages, each wait within the live tolerance' % len(virtual))


if __name__ == '__main__':
    main()
