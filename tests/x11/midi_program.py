#!/usr/bin/python3
"""The real program's MIDI output in a real X server: notes played with the real pointer, the
program then interrupted by a signal or ended from its menu, and what it leaves behind read back
by independent readers
(mido for the Standard MIDI File, sox for the WAV file). Also the options that end the program
before any window opens.

usage: midi_program.py PROGRAM played SIGTERM|SIGINT|SIGINT_SIGTERM|menu
       midi_program.py PROGRAM arguments
"""
import os
import signal
import subprocess
import sys
import time

import mido

from x11session import CHORD_INTERVAL, EXIT_WAIT_S, Session, fail

CELLS_PLAYED = 6
FIRST_CELL = 30
MOVE_PAUSE_S = 0.3
SOUND_AFTER_S = 0.5
MENU_PAUSE_S = 0.5

TEMPO_MS = 160            # the default wait before each played note
LONGEST_GAP_MS = 2000     # a generous bound for a loaded machine
SAME_MOMENT_MS = 5        # messages sent one after the other
PAN = 10
CENTRE_OF_LEFT_PAN = 95

SOUND_WINDOW_S = 0.25     # measured from each note-on
AUDIBLE_RMS = 0.005       # a General MIDI piano note is far above this
SILENT_MAX = 0.002        # dithered silence stays below this


def sox_stat(wav, start_s, length_s):
    result = subprocess.run(["sox", wav, "-n", "trim", "%.3f" % start_s, "%.3f" % length_s, "stat"],
                            capture_output=True, text=True, check=True)
    values = {}
    for line in result.stderr.splitlines():
        name, _, value = line.partition(":")
        try:
            values[name.strip()] = float(value)
        except ValueError:
            pass
    return values


def read_messages(path):
    """The recorded messages with their times in milliseconds."""
    midi = mido.MidiFile(path)
    if midi.ticks_per_beat != 500:
        fail("expected one tick a millisecond, got %d ticks a quarter note" % midi.ticks_per_beat)
    messages = []
    ticks = 0
    for message in midi.tracks[0]:
        ticks += message.time
        if message.type == "set_tempo" and message.tempo != 500000:
            fail("expected 500000 microseconds a quarter note, got %d" % message.tempo)
        if not message.is_meta:
            messages.append((ticks, message))
    return messages


def check_recording(path):
    """Each note played: the pan, then the note-on and its chord note at once; note-ons a tempo
    step apart or more. Returns the note-on times."""
    messages = read_messages(path)
    note_on_times = []
    for i, (ms, message) in enumerate(messages):
        if message.channel != 0:
            fail("a message not on channel 1 at %d ms" % ms, message)
        if message.type != "control_change":
            continue
        group = messages[i:i + 3]
        if message.control != PAN or len(group) < 3 or group[-1][0] - ms > SAME_MOMENT_MS:
            fail("expected a pan, a note-on and its chord note at %d ms" % ms, group)
        (_, pan), (note_ms, note), (_, chord) = group
        if (note.type, chord.type) != ("note_on", "note_on") or (note.velocity, chord.velocity) != (127, 95):
            fail("expected the note-on and its chord note after the pan at %d ms" % ms, group)
        if chord.note != note.note + CHORD_INTERVAL or pan.value != max(0, CENTRE_OF_LEFT_PAN - note.note):
            fail("wrong pan or chord note at %d ms" % ms, group)
        if note_on_times and not TEMPO_MS <= note_ms - note_on_times[-1] <= LONGEST_GAP_MS:
            fail("note-ons %d ms apart" % (note_ms - note_on_times[-1]))
        note_on_times.append(note_ms)
    note_ons = [m for _, m in messages if m.type == "note_on" and m.velocity > 0]
    if len(note_ons) != 2 * len(note_on_times):
        fail("note-ons without their pan", note_ons)
    if len(note_on_times) < CELLS_PLAYED - 1:
        fail("only %d notes recorded" % len(note_on_times))
    return note_on_times


def check_audio(wav, note_on_times):
    first_s = note_on_times[0] / 1000.0
    before = sox_stat(wav, 0.0, max(0.05, first_s - 0.3))
    if before.get("Maximum amplitude", 1.0) > SILENT_MAX:
        fail("sound before the first note", before)
    for ms in note_on_times:
        during = sox_stat(wav, ms / 1000.0, SOUND_WINDOW_S)
        if during.get("RMS     amplitude", 0.0) < AUDIBLE_RMS:
            fail("silence where the note at %d ms sounded" % ms, during)


def end_program(session, wid, closing):
    if closing == "menu":
        session.xdotool("windowfocus", "--sync", wid, "key", "alt+f")
        time.sleep(MENU_PAUSE_S)
        session.xdotool("key", "x")
        expected = [0]
    else:
        # Signals in a row (SIGINT_SIGTERM): the later ones come while the first is handled, and
        # either may be the one the program ends by.
        numbers = [getattr(signal, name) for name in closing.split("_")]
        for number in numbers:
            session.app.send_signal(number)
        expected = [128 + number for number in numbers]
    status = session.app.wait(timeout=EXIT_WAIT_S)
    if status not in expected:
        fail("ended with status %d, expected one of %s" % (status, expected))


def played(program, closing):
    with Session() as session:
        takes = session.path("takes")
        os.mkdir(takes)
        record = os.path.join(takes, "take.mid")
        wav = session.path("take.wav")
        session.launch(program, "--record", record, "--audio-file", wav)
        wid, window = session.window()
        origin = session.view_origin(window)
        time.sleep(SOUND_AFTER_S)  # a stretch of silence before the first note
        for cell in range(FIRST_CELL, FIRST_CELL + CELLS_PLAYED):
            session.play_cell(origin, cell)
            time.sleep(MOVE_PAUSE_S)
        end_program(session, wid, closing)  # while the last note still sounds

        left = os.listdir(takes)
        if left != ["take.mid"]:
            fail("expected just the recording in its folder", left)
        note_on_times = check_recording(record)
        check_audio(wav, note_on_times)
        print("%d notes recorded and heard, ended by %s" % (len(note_on_times), closing))


def arguments(program):
    # No display: an option that opened a window would fail differently.
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env["QT_QPA_PLATFORM"] = "xcb"
    cases = [
        (["--bogus"], 2, "unknown option '--bogus'"),
        (["--midi-device", "no such device"], 2, "no MIDI output device matches 'no such device'"),
        (["--soundfont", "/nonexistent/gm.sf2"], 2, "cannot read SoundFont '/nonexistent/gm.sf2'"),
        (["--record", "/nonexistent/take.mid"], 2, "cannot write '/nonexistent/take.mid'"),
        (["--list-midi-devices"], 0, ""),
    ]
    for args, status, message in cases:
        result = subprocess.run([program] + args, env=env, capture_output=True, text=True, timeout=EXIT_WAIT_S)
        if result.returncode != status or message not in result.stderr:
            fail("%s: exit %d" % (args, result.returncode), result.stdout, result.stderr)
    listing = subprocess.run([program, "--list-midi-devices"], env=env, capture_output=True, text=True).stdout
    lines = listing.splitlines()
    if lines and lines[0] != "No MIDI output devices.":
        marked = [line for line in lines if line.startswith("* ")]
        if len(marked) != 1 or marked[0] != lines[-1]:
            fail("the last device should be the one marked", listing)
        chosen = subprocess.run([program, "--list-midi-devices", "--midi-device", "0"], env=env,
                                capture_output=True, text=True).stdout.splitlines()
        if not chosen[0].startswith("* 0  "):
            fail("--midi-device 0 should mark the first device", chosen)
    print("bad arguments refused, devices listed")


def main():
    program, mode = sys.argv[1], sys.argv[2]
    if mode == "played":
        played(program, sys.argv[3])
    else:
        arguments(program)


if __name__ == "__main__":
    main()
