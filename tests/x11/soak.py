#!/usr/bin/python3
"""Drives the real program with random user input for a while under a window manager and a sound
server, then ends it by a signal (SIGTERM, SIGHUP, SIGQUIT), the end of its X server or its close
box, and checks: it never ended by itself, it ended with the status that ending calls for, the
sanitizers reported nothing, the window answered throughout (every few seconds P is pressed and
the pedal line must change on the screen), the take it recorded is complete, each of its note-ons
has its note-off and no data byte is above 127. Prints the seed first and one line of figures
last; exits non-zero on any fault.

usage: soak.py PROGRAM SECONDS [SEED]
"""
import collections
import os
import random
import signal
import stat
import subprocess
import sys
import threading
import time

from midi_take import TakeFault, read_take
from soak_actions import ACTIONS, Hands
from x11session import Screenshot, Session

PROBE_EVERY_S = 4.0
PROBE_ANSWER_S = 15.0    # generous: the sanitizers slow the program, and a recomputation may be running
PROBE_LOOK_EVERY_S = 0.2
SETTLE_S = 0.5
SETTLE_AT_MOST_S = 5.0
PEDAL_LINE = (5, 180, 60, 195)  # "Pedal On" / "Pedal Off": left, top, right, bottom
EXIT_WAIT_S = 30.0
SIGNAL_ENDINGS = ("SIGTERM", "SIGHUP", "SIGQUIT")
EXIT_STATUS = {"close box": 0, "lost display": 1, **{name: 128 + getattr(signal, name) for name in SIGNAL_ENDINGS}}
SANITIZER_OPTIONS = "print_stacktrace=1"
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "soak-leaks.supp")
REPORT_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
REPORT_LINES_SHOWN = 40
OUTPUT_LINES_SHOWN = 20
NOTES_LEFT_SHOWN = 10
SEED_RANGE = 2 ** 32
ACTIONS_SHOWN = 6  # the latest, when a fault is found


def window_picture(hands):
    shot = Screenshot(hands.session.env)
    left, top, right, bottom = hands.window_rect()
    return [shot.row(left, y, right - left) for y in range(top, bottom)]


def settle(hands):
    """Waits, for a while at most, until the window holds still: input still queued from the
    latest action (a burst of P, say) must not undo the probe's P."""
    deadline = time.monotonic() + SETTLE_AT_MOST_S
    picture = window_picture(hands)
    while time.monotonic() < deadline:
        time.sleep(SETTLE_S)
        now = window_picture(hands)
        if now == picture:
            return
        picture = now


def pedal_line(session, origin):
    shot = Screenshot(session.env)
    left, top, right, bottom = PEDAL_LINE
    return [shot.row(origin[0] + left, origin[1] + y, right - left) for y in range(top, bottom)]


def probe(hands):
    """P pressed as a user would; True when the pedal line changed on the screen in time."""
    settle(hands)
    before = pedal_line(hands.session, hands.origin)
    hands.key("p")
    deadline = time.monotonic() + PROBE_ANSWER_S
    while time.monotonic() < deadline:
        time.sleep(PROBE_LOOK_EVERY_S)
        if pedal_line(hands.session, hands.origin) != before:
            return True
    return False


def find_view(hands, window):
    """The view's origin once the first paint is over; the guide's title page, shown modally by
    that paint, is closed as a user would."""
    found = []
    finder = threading.Thread(target=lambda: found.append(hands.session.view_origin(window)), daemon=True)
    finder.start()
    while finder.is_alive():
        hands.close_modals()
        finder.join(PROBE_LOOK_EVERY_S)
    if not found:
        sys.exit("the strip of cells was not drawn")
    return found[0]


def no_browser(session):
    """The guide's link opens the user's browser through xdg-open; here it opens nothing."""
    folder = session.path("bin")
    os.mkdir(folder)
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as file:
        file.write("#!/bin/sh\nexit 0\n")
    os.chmod(opener, stat.S_IRWXU)
    session.env["PATH"] = folder + os.pathsep + session.env["PATH"]


def sanitizer_reports(output):
    """How many reports the sanitizers wrote into the program's output, and that output from the
    first on. A report's first line may run into another's: they are counted by their marks."""
    with open(output, errors="replace") as file:
        text = file.read()
    starts = [text.find(mark) for mark in REPORT_MARKS if mark in text]
    first = text.rfind("\n", 0, min(starts, default=len(text))) + 1
    return sum(text.count(mark) for mark in REPORT_MARKS), text[first:]


def drive(hands, app, seconds, faults, figures):
    started = time.monotonic()
    next_probe = started + PROBE_EVERY_S
    actions, weights = zip(*ACTIONS)
    latest = collections.deque(maxlen=ACTIONS_SHOWN)

    def after(what):
        return "%s, %.0f s in, after %s" % (what, time.monotonic() - started, ", ".join(latest))

    while time.monotonic() - started < seconds:
        action = hands.rng.choices(actions, weights)[0]
        latest.append("%s at %.0f s" % (action.__name__, time.monotonic() - started))
        action(hands)
        if app.poll() is not None:
            faults.append(after("the program ended by itself with status %d" % app.returncode))
            return
        if time.monotonic() >= next_probe:
            left_open = hands.close_modals()
            if left_open:
                faults.append(after("a modal window would not close (%s)" % left_open))
                return
            if not probe(hands):
                faults.append(after("the window did not answer P within %.0f s" % PROBE_ANSWER_S))
                return
            figures["probes answered"] += 1
            next_probe = time.monotonic() + PROBE_EVERY_S


def end_program(hands, app, ending, faults):
    if app.poll() is not None:
        return
    if ending == "close box":
        left_open = hands.close_modals()
        if left_open:
            faults.append("a modal window would not close before the end: %s" % left_open)
        hands.close_box()
    elif ending == "lost display":
        hands.session.lose_display()
    else:
        app.send_signal(getattr(signal, ending))
    try:
        status = app.wait(timeout=EXIT_WAIT_S)
    except Exception:
        faults.append("the program did not end within %.0f s of the %s" % (EXIT_WAIT_S, ending))
        app.kill()
        app.wait()
        return
    if status != EXIT_STATUS[ending]:
        faults.append("ended by the %s with status %d, expected %d" % (ending, status, EXIT_STATUS[ending]))


def check_take(path, faults, figures):
    if not os.path.exists(path):
        faults.append("no take was written")
        return
    try:
        take = read_take(path)
    except TakeFault as fault:
        faults.append("the take is damaged: %s" % fault)
        return
    figures["notes"] = take.note_ons()
    left_on = take.notes_left_on()
    figures["left on"] = len(left_on)
    if left_on:
        faults.append("notes left on (channel, note, last note-on at ms): %s%s"
                      % (left_on[:NOTES_LEFT_SHOWN], " ..." if len(left_on) > NOTES_LEFT_SHOWN else ""))


def main():
    program, seconds = sys.argv[1], float(sys.argv[2])
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else random.SystemRandom().randrange(SEED_RANGE)
    print("soak: seed %d for %.0f s (give it back to replay the run)" % (seed, seconds), flush=True)
    rng = random.Random(seed)
    ending = rng.choice(sorted(EXIT_STATUS))
    faults = []
    figures = {"probes answered": 0, "notes": 0, "left on": 0}
    with Session(window_manager=True, sound=True) as session:
        no_browser(session)
        session.env.update(ASAN_OPTIONS=SANITIZER_OPTIONS, UBSAN_OPTIONS=SANITIZER_OPTIONS,
                           LSAN_OPTIONS="suppressions=%s:print_suppressions=0" % LEAK_SUPPRESSIONS)
        take = session.path("take.mid")
        output = session.path("output.txt")
        with open(output, "w") as file:
            app = session.app = subprocess.Popen([program, "--record", take], env=session.env, stdout=file,
                                                 stderr=subprocess.STDOUT)
        main_window, window = session.window()
        hands = Hands(session, main_window, rng)
        hands.origin = find_view(hands, window)
        started = time.monotonic()
        drive(hands, app, seconds, faults, figures)
        end_program(hands, app, ending, faults)
        duration = time.monotonic() - started
        reports, report_text = sanitizer_reports(output)
        if reports:
            shown = "\n".join(report_text.splitlines()[:REPORT_LINES_SHOWN])
            faults.append("%d sanitizer reports, from the first:\n%s" % (reports, shown))
        check_take(take, faults, figures)
        print("soak: seed %d, %d events sent in %.0f s, %d notes, %d sanitizer reports, %d notes left on, "
              "%d probes answered, ended by %s, %d faults"
              % (seed, hands.events, duration, figures["notes"], reports, figures["left on"],
                 figures["probes answered"], ending, len(faults)), flush=True)
        if faults:
            with open(output, errors="replace") as file:
                said = file.read().splitlines()[-OUTPUT_LINES_SHOWN:]
            print("the program said, at the end:\n" + "\n".join(said))
            sys.exit("\n".join("soak: fault: " + fault for fault in faults))


if __name__ == "__main__":
    main()
