#!/usr/bin/python3
"""What the real program says when the desktop lacks something: with no X server, one line and
status 1; with no sound output, one line naming the options that help, and none of the sound
libraries' own complaints (the window and its message box come up as usual). A FILE that cannot
be opened: its message box, then one line that says why and status 1.

usage: startup_messages.py PROGRAM no-display|no-sound|bad-file
"""
import os
import subprocess
import sys
import time

from midi_program import answer_message_box
from x11session import EXIT_WAIT_S, WINDOW_WAIT_S, Session, fail, serverless_environment

UNUSED_DISPLAY = ":29999"
NO_SOUND_HINT = "play into a file with --audio-file FILE.wav, or choose a MIDI device with --midi-device"
NO_SOUND_LINE = "tovarin: no sound output opens; " + NO_SOUND_HINT
LATE_OUTPUT_S = 1.0  # a second line would come this soon: there is nothing else to wait on
BAD_FILE_STATUS = 1
# Root reads any file: the unreadable one is tried without the capabilities that allow it.
WITHOUT_ROOT_READS = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"]


def no_display(program):
    base = {k: v for k, v in serverless_environment().items() if k != "QT_QPA_PLATFORM"}
    cases = [
        ({}, "tovarin: no X display (DISPLAY is not set); it needs an X server to run"),
        ({"DISPLAY": UNUSED_DISPLAY},
         "tovarin: cannot open the X display '%s'; it needs an X server to run" % UNUSED_DISPLAY),
    ]
    for extra, line in cases:
        result = subprocess.run([program], env=dict(base, **extra), capture_output=True, text=True,
                                timeout=EXIT_WAIT_S)
        if result.returncode != 1 or result.stderr != line + "\n" or result.stdout:
            fail("%s: expected status 1 and the one line" % extra, "status %d" % result.returncode,
                 result.stdout, result.stderr)
    print("no X server: status 1 and one line")


def write_jack_server_command(session, started):
    """The JACK server a JACK client starts when none runs, as the user's ~/.jackdrc names it: one
    that only leaves the file started behind."""
    server = session.path("jackd")
    with open(server, "w") as script:
        script.write("#!/bin/sh\ntouch '%s'\n" % started)
    os.chmod(server, 0o755)
    with open(session.path(".jackdrc"), "w") as settings:
        settings.write(server + " -d dummy\n")


def no_sound(program):
    """Each way to the sound card that fails says why in one line: the default, which tries them in
    turn, that none opens; a driver named, its own reason. No JACK server is started for the
    program, though the user's JACK settings name one to start."""
    cases = [
        ([], NO_SOUND_LINE),
        (["--audio-driver", "pulseaudio"], "tovarin: no sound server answers (Connection refused); " + NO_SOUND_HINT),
        (["--audio-driver", "alsa"], "tovarin: the default ALSA device does not open; " + NO_SOUND_HINT),
        (["--audio-driver", "jack"], "tovarin: no JACK server answers; " + NO_SOUND_HINT),
    ]
    for args, line in cases:
        with Session() as session:
            empty = session.path("alsa.conf")
            open(empty, "w").close()
            # Neither a sound server nor an ALSA device nor a JACK server, whatever the machine has.
            session.env.update(PULSE_SERVER="unix:" + session.path("no-such-server"), ALSA_CONFIG_PATH=empty,
                               JACK_DEFAULT_SERVER="no-such-server")
            started = session.path("jack-server-started")
            write_jack_server_command(session, started)
            session.launch(program, *args)
            session.window()
            session.wait_until_said(line, WINDOW_WAIT_S, "%s found no sound output" % args)
            time.sleep(LATE_OUTPUT_S)
            if session.output() != line + "\n":
                fail("%s: expected just the one line" % args, session.output())
            if os.path.exists(started):
                fail("%s: a JACK server was started" % args)
    print("no sound output: one line, for each driver")


def bad_file(program):
    def missing(session):
        return session.path("missing.tvr")

    def folder(session):
        path = session.path("folder.tvr")
        os.mkdir(path)
        return path

    def unreadable(session):
        path = session.path("unreadable.tvr")
        open(path, "w").close()
        os.chmod(path, 0)
        return path

    cases = [
        (missing, "No such file or directory"),
        (folder, "Is a directory"),
        (unreadable, "Permission denied"),
    ]
    for make, why in cases:
        with Session() as session:
            path = make(session)
            prefix = WITHOUT_ROOT_READS if os.geteuid() == 0 else []
            session.launch(*prefix, program, path)
            answer_message_box(session, None)  # no main window shows
            status = session.app.wait(timeout=EXIT_WAIT_S)
            line = "tovarin: cannot open '%s': %s\n" % (path, why)
            if status != BAD_FILE_STATUS or session.output() != line:
                fail("%s: expected status %d and the one line" % (make.__name__, BAD_FILE_STATUS),
                     "status %d" % status, session.output())
    print("a FILE missing, a folder or unreadable: its box, then one line and status 1")


def main():
    program, mode = sys.argv[1], sys.argv[2]
    {"no-display": no_display, "no-sound": no_sound, "bad-file": bad_file}[mode](program)


if __name__ == "__main__":
    main()
