#!/usr/bin/python3
"""The automatic performance of the real program under a window manager, with sound, driven as a
user would, and checked from its MIDI recording.

usage: auto_performance.py PROGRAM full|ctrl

full: the tempo slider set to its minimum, "auto" clicked; during the closing chord "auto" is
      clicked again (it is disabled), then the Oki scale button and "auto" once more (the scale
      enables it, but only once handled, after the performance). The recording holds one
      performance: 200 to 221 counted notes with the C-major interludes, the walk to the tonic
      and the closing chord, and nothing after it; the Oki scale is in force afterwards.
ctrl: at the default tempo; a window manager's ping during the performance is answered at once,
      and Ctrl held down stops it early, with no walk, the closing chord still sounding.
"""
import select
import sys
import time

import mido
from Xlib import X, display, protocol

from midi_take import NOTE_ON, flushed_take
from x11session import (AUTO_BUTTON, EXIT_WAIT_S, TEMPO_SLIDER, Screenshot, Session, fail, start_cell_notes,
                        wait_or_fail)

# Where the form's controls lie in the view, as the form template places them with its font.
KEY_ROW = (20, 149, 320)  # x, y, width: a row through the key labels
STOP_HINT_ROW = (10, 238, 90)
STOP_HINT_COLOUR = bytes((200, 100, 0))
OKI_GLYPH = bytes((0, 128, 0))  # the Oki button's face on the toolbar

TONIC = 60
OCTAVE = 12
PAN = 10
COUNTED_VELOCITY = 100
ENDING_VELOCITY = 127
WALK_CELLS = 8
FIRST_CHORD_S = 0.160
LAST_CHORD_S = 1.000
# A wait ends once its time has passed, in slices of a few milliseconds, on a loaded machine;
# the recording's clock ticks apart from the waits'.
LATE_S = 0.150
EARLY_S = 0.005
# C major's interlude: list 1 backwards.
PHRASE = [77, 74, 69, 77, 74, 69, 62, 60, 77, 74, 69, 77, 74, 69, 62, 60,
          76, 72, 67, 76, 72, 67, 64, 60, 76, 72, 67, 76, 72, 67, 64, 60]

PERFORMANCE_WAIT_S = 90.0
PING_ANSWER_S = 0.5
# Where the performance leaves the pointer for its closing chord: below the keys at the tonic's
# cell. It moves the pointer no more then, so a click made meanwhile lands where it is aimed.
CLOSING_POINTER = (262, 165)


def recorded(path):
    """Note-ons with a pan message just before them (every note but the chord notes), and every
    note-on and note-off, each with its time in seconds."""
    mains, notes = [], []
    now, previous = 0.0, None
    for msg in mido.MidiFile(path):
        now += msg.time
        if msg.type == "note_on" and msg.velocity > 0:
            notes.append((now, "on", msg.note, msg.velocity))
            if previous is not None and previous.type == "control_change" and previous.control == PAN:
                mains.append((now, msg.note, msg.velocity))
        elif msg.type in ("note_on", "note_off"):
            notes.append((now, "off", msg.note, 0))
        previous = msg
    return mains, notes


def without_interludes(notes):
    """The counted notes, the interludes taken out, and how many interludes there were."""
    counted, interludes, i = [], 0, 0
    while i < len(notes):
        if notes[i:i + len(PHRASE)] == PHRASE:
            if not counted:
                fail("an interlude came before the first counted note")
            interludes += 1
            i += len(PHRASE)
        else:
            counted.append(notes[i])
            i += 1
    return counted, interludes


def check_closing_chord(notes):
    """The last eight note events: the tonic and its octave, 160 ms, again, 1000 ms; nothing after."""
    tail = notes[-8:]
    shape = [(kind, note) for _, kind, note, _ in tail]
    chord = [("on", TONIC), ("on", TONIC + OCTAVE), ("off", TONIC), ("off", TONIC + OCTAVE)]
    if shape != chord * 2:
        fail("the recording does not end on the closing chord twice", "last notes: %s" % tail)
    first, last = tail[2][0] - tail[0][0], tail[6][0] - tail[4][0]
    if not (FIRST_CHORD_S <= first + EARLY_S <= FIRST_CHORD_S + LATE_S and
            LAST_CHORD_S <= last + EARLY_S <= LAST_CHORD_S + LATE_S):
        fail("the closing chord lasted %.3f s and %.3f s instead of 0.160 s and 1.000 s" % (first, last))


def wait_for(ready, what):
    """Waits as long as a performance lasts."""
    wait_or_fail(ready, what, PERFORMANCE_WAIT_S)


def stop_hint_shown(session, origin):
    """The "Stop [Ctrl] key" line shows while the performance plays and is cleared at its end."""
    x, y, width = STOP_HINT_ROW
    row = bytes(session.screenshot().row(origin[0] + x, origin[1] + y, width))
    return STOP_HINT_COLOUR in [row[i:i + 3] for i in range(0, len(row), 3)]


def wait_for_end(session, origin):
    wait_for(lambda: not stop_hint_shown(session, origin), "the performance did not end")


def pointer(session):
    values = dict(field.split(":", 1) for field in session.xdotool("getmouselocation").split())
    return int(values["x"]), int(values["y"])


def click(session, origin, point):
    session.xdotool("mousemove", str(origin[0] + point[0]), str(origin[1] + point[1]), "click", "1")


def click_in_turn(session, points):
    """Clicks at the screen points in turn, from one xdotool run: quick enough for the closing chord."""
    args = []
    for x, y in points:
        args += ["mousemove", str(x), str(y), "click", "1", "sleep", "0.1"]
    session.xdotool(*args)


def notes_flushed(record):
    take = flushed_take(record)
    return take.note_ons() if take else 0


def chord_flushed(record):
    """Whether the take as flushed so far ends on the closing chord, all its notes stopped."""
    take = flushed_take(record)
    if not take or take.notes_left_on():
        return False
    ons = [values for _, status, values in take.messages if status & 0xF0 == NOTE_ON and values[1] > 0]
    return [note for note, _ in ons[-4:]] == [TONIC, TONIC + OCTAVE] * 2 and ons[-4][1] == ENDING_VELOCITY


def closing_chords(notes):
    """How many times the tonic at the ending's velocity starts together with its octave (a
    counted tonic has a lower velocity, a walk's note no chord note)."""
    events = [(kind, note, velocity) for _, kind, note, velocity in notes]
    return sum(events[i][:2] == ("on", TONIC) and events[i][2] == ENDING_VELOCITY and
               events[i + 1][:2] == ("on", TONIC + OCTAVE) for i in range(len(events) - 1))


def find_colour(session, window, colour):
    wx, wy, ww, wh = window
    shot = Screenshot(session.env)
    for y in range(wy, wy + wh):
        for x in range(wx, wx + ww):
            if bytes(shot.rgb(x, y)) == colour:
                return x, y
    fail("nothing of colour %s in the window" % list(colour))


def full_performance(session, program):
    record = session.path("auto.mid")
    app = session.launch(program, "--record", record)
    window = session.window()[1]
    origin = session.view_origin(window)
    oki = find_colour(session, window, OKI_GLYPH)
    key_row = lambda: bytes(Screenshot(session.env).row(origin[0] + KEY_ROW[0], origin[1] + KEY_ROW[1], KEY_ROW[2]))
    keys_before = key_row()

    click(session, origin, TEMPO_SLIDER)
    session.xdotool("key", "Home")
    click(session, origin, AUTO_BUTTON)
    wait_for(lambda: stop_hint_shown(session, origin), "the performance did not start")
    closing = (origin[0] + CLOSING_POINTER[0], origin[1] + CLOSING_POINTER[1])
    wait_for(lambda: pointer(session) == closing, "the performance did not reach its closing chord")
    auto = (origin[0] + AUTO_BUTTON[0], origin[1] + AUTO_BUTTON[1])
    click_in_turn(session, [auto, oki, auto])
    wait_for_end(session, origin)
    # P, queued behind the clicks, is handled after them: a performance the second "auto" had
    # started would have played first.
    session.key_command(origin, "p")
    if stop_hint_shown(session, origin):
        fail("a second performance started after the first")
    keys_after = key_row()
    app.terminate()
    app.wait(timeout=EXIT_WAIT_S)

    mains, notes = recorded(record)
    if len(mains) < WALK_CELLS + 2:
        fail("too few notes were recorded", "notes: %s" % mains)
    if closing_chords(notes) != 2:
        fail("the recording holds %d closing chords, not the one performance's two" % closing_chords(notes))
    check_closing_chord(notes)
    walk, played = mains[-2 - WALK_CELLS:-2], mains[:-2 - WALK_CELLS]
    counted, interludes = without_interludes([note for _, note, _ in played])
    if not 200 <= len(counted) <= 221:
        fail("%d notes were counted, not 200 to 221" % len(counted))
    if any(velocity != COUNTED_VELOCITY for _, _, velocity in played):
        fail("a note of the turns was accented under the meter 1/1")
    cells = start_cell_notes()
    walk_cells = range(TONIC - WALK_CELLS, TONIC) if counted[-1] >= TONIC else range(TONIC + WALK_CELLS, TONIC, -1)
    expected_walk = [(cells[c], ENDING_VELOCITY) for c in walk_cells]
    if [(note, velocity) for _, note, velocity in walk] != expected_walk:
        fail("the walk did not play the cells next to the tonic's",
             "expected: %s" % expected_walk, "recorded: %s" % walk)
    if keys_after == keys_before:
        fail("the Oki button clicked during the performance did not select its scale afterwards")
    print("%d counted notes, %d interludes, the walk, the closing chord; one performance only; "
          "the scale clicked meanwhile selected" % (len(counted), interludes))


def ping(session, window_id):
    """Sends a window manager's ping to the window; the time until the answer reaches the root."""
    x = display.Display(session.env["DISPLAY"])
    try:
        root = x.screen().root
        root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        protocols, ping_atom = x.intern_atom("WM_PROTOCOLS"), x.intern_atom("_NET_WM_PING")
        target = x.create_resource_object("window", int(window_id))
        stamp = 4242
        event = protocol.event.ClientMessage(window=target, client_type=protocols,
                                             data=(32, [ping_atom, stamp, target.id, 0, 0]))
        target.send_event(event, event_mask=X.NoEventMask)
        x.flush()
        sent = time.monotonic()
        deadline = sent + 5.0
        while time.monotonic() < deadline:
            while x.pending_events():
                answer = x.next_event()
                if (answer.type == X.ClientMessage and answer.client_type == protocols and
                        answer.data[1][0] == ping_atom and answer.data[1][1] == stamp):
                    return time.monotonic() - sent
            select.select([x.fileno()], [], [], 0.05)
        return None
    finally:
        x.close()


def stopped_by_ctrl(session, program):
    record = session.path("auto.mid")
    app = session.launch(program, "--record", record)
    window_id, window = session.window()
    origin = session.view_origin(window)
    click(session, origin, AUTO_BUTTON)
    wait_for(lambda: stop_hint_shown(session, origin), "the performance did not start")
    # Once the take holds notes of the performance, it is under way: the ping comes between them.
    wait_for(lambda: notes_flushed(record) > 0, "the performance played nothing")
    answered = ping(session, window_id)
    if answered is None or answered > PING_ANSWER_S:
        fail("a ping during the performance was not answered in %.1f s" % PING_ANSWER_S)
    # Held to the end: an interlude, which does not look at Ctrl, may be playing.
    session.xdotool("keydown", "ctrl")
    wait_for_end(session, origin)
    session.xdotool("keyup", "ctrl")
    wait_for(lambda: chord_flushed(record), "the closing chord did not reach the take")
    app.terminate()
    app.wait(timeout=EXIT_WAIT_S)

    mains, notes = recorded(record)
    check_closing_chord(notes)
    played = mains[:-2]
    counted, _ = without_interludes([note for _, note, _ in played])
    if not 0 < len(counted) < 200:
        fail("Ctrl did not stop the performance early: %d notes counted" % len(counted))
    if any(velocity != COUNTED_VELOCITY for _, _, velocity in played):
        fail("the walk played although Ctrl was down at its first check")
    print("ping answered in %.3f s; Ctrl stopped the performance after %d counted notes; "
          "the closing chord sounded" % (answered, len(counted)))


def main():
    program, mode = sys.argv[1], sys.argv[2]
    with Session(window_manager=True, sound=True) as session:
        {"full": full_performance, "ctrl": stopped_by_ctrl}[mode](session, program)


if __name__ == "__main__":
    main()
