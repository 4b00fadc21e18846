#!/usr/bin/python3
"""The program's own JACK MIDI port, on a JACK server of the test's own (a dummy device), under a
window manager with a sound server; jack_midi_dump connected to the port hears what it carries.

usage: midi_port.py PROGRAM take|restart|none

take:    the port is there with its name and type once the window shows; over a quick sweep of the
         strip and a performance at the fastest tempo it carries exactly the take's messages, in
         order, then the reset at the end.
restart: the server killed while the program runs is said once, the program plays on; a server
         started again has the port back, and it carries the next notes.
none:    with --midi-device none the sound server gets no stream and hears nothing, and the port
         carries every message of the take.
alsa:    where there is no ALSA sequencer, --midi-port alsa says so in one line and the program
         plays on (with one, it says nothing).
"""
import os
import re
import subprocess
import sys

from auto_performance import click, stop_hint_shown, wait_for, wait_for_end
from midi_take import flushed_take, read_take
from sound_jack import connections, start_jack_server
from user_window import close_window
from x11session import (AUDIBLE, AUTO_BUTTON, CELLS, TEMPO_SLIDER, Session, fail, slice_peaks, wait_for as looked_for,
                        wait_or_fail, wait_until)

RATE = 48000
PORT = "Tovarin:midi_out"
MIDI_TYPE = "8 bit raw midi"
DUMP = "tovarin-dump"
SWEEP_STEP_S = 0.03
NOTES_PER_CELL = 2  # the cell's note and its chord note
SERVER_GONE = "tovarin: the JACK server went away; the MIDI port comes back with it"
# The reset at the end: all notes off, then all sound off, on each channel.
RESET = [(0xB0 | channel, (controller, 0)) for channel in range(16) for controller in (123, 120)]
NO_SEQUENCER = ("tovarin: --midi-port alsa: there is no ALSA sequencer here (/dev/snd/seq is missing); playing "
                "on without the port")
DUMP_LINE = re.compile(r"^\s*\d+:((?: [0-9a-f]{2})+)", re.IGNORECASE)


def port_types(env):
    """Each port with its type, from jack_lsp -t."""
    listing = subprocess.run(["jack_lsp", "-t"], env=env, capture_output=True, text=True).stdout.splitlines()
    return {name: kind.strip() for name, kind in zip(listing[::2], listing[1::2])}


def start_dump(session):
    """jack_midi_dump, connected to the program's port, writing into a file (a pipe not read as it
    goes would fill, and the dump would lose messages); stop it with stop_dump."""
    # Line by line, so that what it heard can be read while it runs.
    dump = subprocess.Popen(["stdbuf", "-oL", "jack_midi_dump", DUMP], env=session.env,
                            stdout=open(session.path("dump.txt"), "w"), stderr=subprocess.DEVNULL)
    dump.path, dump.env = session.path("dump.txt"), session.env
    wait_until(lambda: DUMP + ":input" in connections(session.env), "jack_midi_dump")
    subprocess.run(["jack_connect", PORT, DUMP + ":input"], env=session.env, check=True)
    return dump


def dumped(dump):
    """The messages it has heard so far: (status, data bytes)."""
    heard = []
    with open(dump.path) as lines:
        lines = lines.read().splitlines()
    for line in lines:
        match = DUMP_LINE.match(line)
        if match:
            values = [int(b, 16) for b in match.group(1).split()]
            heard.append((values[0], tuple(values[1:])))
    return heard


def stop_dump(dump):
    """The messages it heard, once it has heard the reset at the end (the program's last period)
    or waited long enough for it."""
    looked_for(lambda: dumped(dump)[-len(RESET):] == RESET)
    dump.terminate()
    dump.wait()
    # Gone from the server too: a server ended while a client leaves takes seconds to end.
    wait_or_fail(lambda: DUMP + ":input" not in connections(dump.env), "jack_midi_dump did not leave the server")
    return dumped(dump)


def take_at_rest(record, note_ons=1):
    """Waits until the take holds that many note-ons and none still sounds: a note held at the end
    of a sweep stops after a second."""
    def at_rest():
        take = flushed_take(record)
        return take is not None and take.note_ons() >= note_ons and not take.notes_left_on()

    wait_or_fail(at_rest, "the take did not come to rest with %d note-ons" % note_ons)


def take_messages(path):
    return [(status, values) for _, status, values in read_take(path).messages]


def check_heard(heard, take, what):
    if heard != take + RESET:
        missing = next((i for i, (a, b) in enumerate(zip(heard, take + RESET)) if a != b), min(len(heard), len(take)))
        fail("the port did not carry the take's messages then the reset %s: they part at message %d of %d heard, "
             "%d in the take" % (what, missing, len(heard), len(take)),
             "heard: %s" % heard[missing:missing + 8], "take: %s" % (take + RESET)[missing:missing + 8])


def wait_for_port(session):
    wait_until(lambda: port_types(session.env).get(PORT) == MIDI_TYPE, "the program's JACK MIDI port")


def launch(session, program, *args):
    record = session.path("take.mid")
    session.launch(program, "--midi-port", "jack", "--record", record, *args)
    wid, geometry = session.window()
    wait_for_port(session)
    return wid, session.view_origin(geometry), record


def sweep_and_performance(session, program):
    wid, origin, record = launch(session, program)
    dump = start_dump(session)
    session.play_cells(origin, range(CELLS), SWEEP_STEP_S)
    take_at_rest(record)
    swept = read_take(record).note_ons()
    click(session, origin, TEMPO_SLIDER)
    session.xdotool("key", "Home")
    click(session, origin, AUTO_BUTTON)
    wait_for(lambda: stop_hint_shown(session, origin), "the performance did not start")
    wait_for_end(session, origin)
    take_at_rest(record, swept + 1)
    status = close_window(session, wid, True)
    heard = stop_dump(dump)
    if status != 0:
        fail("the program ended with status %d" % status, session.output())
    if "tovarin: JACK:" in session.output():
        fail("the JACK library complained", session.output())
    take = take_messages(record)
    check_heard(heard, take, "over a sweep and a performance")
    print("%s (%s) carried the take's %d messages in order, then the reset" % (PORT, MIDI_TYPE, len(take)))


def server_restart(session, program, server):
    wid, origin, record = launch(session, program)
    server.kill()
    server.wait()
    session.wait_until_said(SERVER_GONE, 10, "the JACK server went away")
    session.play_cells(origin, range(30, 33))
    server = start_jack_server(session.env, RATE)
    try:
        wait_for_port(session)
        dump = start_dump(session)
        cells_after = range(40, 44)
        session.play_cells(origin, cells_after)
        take_at_rest(record, NOTES_PER_CELL * (3 + len(cells_after)))
        status = close_window(session, wid, True)
        heard = stop_dump(dump)
    finally:
        server.terminate()
        server.wait()
    if status != 0:
        fail("the program ended with status %d" % status, session.output())
    if session.output().count(SERVER_GONE) != 1:
        fail("the server's going was not said once", session.output())
    notes = [values[0] for status, values in heard if status & 0xF0 == 0x90 and values[1] > 0]
    take_notes = [values[0] for status, values in take_messages(record) if status & 0xF0 == 0x90 and values[1] > 0]
    if not notes or notes != take_notes[-len(notes):] or len(notes) != 8:
        fail("the port back did not carry the four cells played after it came back",
             "heard: %s" % notes, "take: %s" % take_notes)
    print("the server's going said once; the port came back with the server and carried the next notes")


def no_device(session, program):
    heard_path = session.path("heard.wav")
    recorder = session.record_sink(heard_path)
    wid, origin, record = launch(session, program, "--midi-device", "none")
    dump = start_dump(session)
    cells = range(20, 30)
    session.play_cells(origin, cells)
    take_at_rest(record, NOTES_PER_CELL * len(cells))
    streams = session.sound_server.pactl("list", "short", "sink-inputs").stdout.strip()
    status = close_window(session, wid, True)
    heard = stop_dump(dump)
    recorder.terminate()
    recorder.wait()
    if status != 0:
        fail("the program ended with status %d" % status, session.output())
    if streams:
        fail("the sound server had a stream from the program", streams)
    peaks, _ = slice_peaks(heard_path, 0.05)
    if peaks and max(peaks) >= AUDIBLE:
        fail("the sound card played with --midi-device none (peak %d)" % max(peaks))
    take = take_messages(record)
    check_heard(heard, take, "with --midi-device none")
    print("with --midi-device none nothing was heard; the port carried the take's %d messages" % len(take))


def without_sequencer(session, program):
    record = session.path("take.mid")
    session.launch(program, "--midi-port", "alsa", "--record", record)
    wid, geometry = session.window()
    session.play_cells(session.view_origin(geometry), range(30, 33))
    take_at_rest(record, 6)
    status = close_window(session, wid, True)
    said = [line for line in session.output().splitlines() if "--midi-port alsa" in line]
    expected = [NO_SEQUENCER] if not os.path.exists("/dev/snd/seq") else []
    if status != 0 or said != expected:
        fail("--midi-port alsa: status %d, said %s, not %s" % (status, said, expected), session.output())
    if read_take(record).note_ons() != 6:
        fail("the program did not play on without the port", read_take(record).messages)
    print("--midi-port alsa: %s" % (said[0] if said else "the port opened, nothing said"))


def main():
    program, mode = sys.argv[1:3]
    jack_modes = {"take": sweep_and_performance, "none": no_device}
    with Session(window_manager=True, sound=True) as session:
        if mode == "alsa":
            without_sequencer(session, program)
            return
        server = start_jack_server(session.env, RATE)
        try:
            if mode == "restart":
                server_restart(session, program, server)
            elif mode in jack_modes:
                jack_modes[mode](session, program)
            else:
                fail("no such mode: %s" % mode)
        finally:
            if server.poll() is None:
                server.terminate()
                server.wait()


if __name__ == "__main__":
    main()
