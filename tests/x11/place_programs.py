#!/usr/bin/python3
"""A place found in one real program comes back in another, in an X server of its own: zoomed in
twice, modulated with M and transposed with U, then

save: Ctrl+S into the empty file the first program was started on, with a shipped tuning, closed;
the file keeps the tuning, and a second program on that file, without one, shows the same window
pixel for pixel.
take: the first program started with --record, ended by SIGTERM; a second program on the take
shows the same window pixel for pixel.
clipboard: Ctrl+C in the first program, which keeps running; Ctrl+V in a second one, started
beside it, shows the same window pixel for pixel.
refused: a FILE that is no place (a letter, a pipe that no one writes) or a --place that is no
place line: a box, then one line naming file and line on standard error, and status 1; a FILE and
--place together: status 2 before any window.

usage: place_programs.py PROGRAM save|take|clipboard|refused
"""
import os
import subprocess
import sys
import time

from Xlib import display

from midi_program import answer_message_box
from x11session import EXIT_WAIT_S, IMAGE_LEFT, IMAGE_TOP, WINDOW_WAIT_S, Screenshot, Session, fail, \
    serverless_environment, wait_for, wait_or_fail, wait_settled

ZOOMS = (((48, 62), (58, 72)), ((45, 70), (50, 75)))  # view points: the centre, then a corner
PICTURE = (IMAGE_LEFT, IMAGE_TOP, 80, 80)
REFUSED_STATUS = 1
USAGE_STATUS = 2


def drag(session, origin, start, end):
    """A zoom drag, waited for until the new picture is drawn."""
    ox, oy = origin
    before = session.view_pixels(origin, PICTURE)
    session.xdotool("mousemove", str(ox + start[0]), str(oy + start[1]), "mousedown", "1")
    session.xdotool("mousemove", str(ox + end[0]), str(oy + end[1]))
    session.xdotool("mousemove", str(ox + end[0]), str(oy + end[1] + 1))
    session.xdotool("mousemove", str(ox + end[0]), str(oy + end[1]), "mouseup", "1")
    wait_settled(lambda: session.view_pixels(origin, PICTURE), "the zoom drag changed nothing", before)


def client_pixels(session, window):
    """The window's client area as RGB rows."""
    x, y, width, height = window
    shot = Screenshot(session.env)
    return [shot.row(x, y + row, width) for row in range(height)]


def shows(session, window, expected):
    """Compares the window with what it is expected to show, once it does or the wait is over."""
    wait_for(lambda: client_pixels(session, window) == expected)
    compare(expected, client_pixels(session, window))


def clipboard_owned(env):
    screen = display.Display(env["DISPLAY"])
    try:
        return screen.get_selection_owner(screen.intern_atom("CLIPBOARD")) != 0
    finally:
        screen.close()


def compare(first, second):
    differing = [(x // 3, y) for y, (a, b) in enumerate(zip(first, second)) for x in range(0, len(a), 3)
                 if a[x:x + 3] != b[x:x + 3]]
    if differing:
        fail("%d pixels differ, the first at %s" % (len(differing), differing[:5]))


def read_lines(path):
    with open(path) as file:
        return file.read().splitlines()


def find_place(session, origin):
    """Zooms twice into the picture, then M and U, with the pointer kept off the strip."""
    for start, end in ZOOMS:
        drag(session, origin, start, end)
    session.xdotool("mousemove", str(origin[0] + IMAGE_LEFT + 200), str(origin[1] + IMAGE_TOP))
    for key in ("m", "u"):
        session.key_command(origin, key)


def windows_of(session, process):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)], env=session.env,
                          capture_output=True, text=True).stdout.split()


def main_window_of(session, process):
    """The program's main window, once it shows (the first program's has the same title)."""
    deadline = time.monotonic() + WINDOW_WAIT_S
    while time.monotonic() < deadline:
        for wid in windows_of(session, process):
            if session.xdotool("getwindowname", wid).strip() == "Tovarin":
                return wid
        time.sleep(0.2)
    fail("the second program's window did not appear")


def refused(program):
    def letter(session):
        path = session.path("letter.tovarin")
        with open(path, "w") as out:
            out.write("Dear friend,\n")
        return [path], "cannot open '%s' line 1: not a place file" % path

    def pipe(session):
        path = session.path("pipe.tovarin")
        os.mkfifo(path)
        return [path], "cannot open '%s': cannot be read" % path

    def line(session):
        return ["--place", "tovarin-place 1 x=1"], "cannot read the place of --place: the place ends too early"

    for make in (letter, pipe, line):
        with Session() as session:
            arguments, said = make(session)
            session.launch(program, "--audio-file", session.path("out.wav"), *arguments)
            answer_message_box(session, None)
            status = session.app.wait(timeout=EXIT_WAIT_S)
            if status != REFUSED_STATUS or not session.output().startswith("tovarin: " + said) or \
                    session.output().count("\n") != 1:
                fail("%s: expected status %d and the one line" % (make.__name__, REFUSED_STATUS), status,
                     session.output())
    # Refused before any window: no display is given, so none of the user's is touched.
    both = subprocess.run([program, "--place", "tovarin-place 1", "song.tovarin"], env=serverless_environment(),
                          capture_output=True, text=True)
    if both.returncode != USAGE_STATUS or "a FILE and --place cannot be given together" not in both.stderr:
        fail("a FILE and --place together were not refused", both.returncode, both.stderr)
    print("refused: a letter, a pipe and a bad --place with a box, one line and status 1; FILE and --place 2")


def main():
    program, mode = sys.argv[1], sys.argv[2]
    if mode == "refused":
        refused(program)
        return
    with Session() as session:
        place = session.path("found.tovarin")
        open(place, "w").close()
        document = session.path("take.mid") if mode == "take" else place
        recording = ["--record", document] if mode == "take" else [place]
        tuning = ["--tuning", "just"] if mode == "save" else []
        first = session.launch(program, "--audio-file", session.path("first.wav"), *tuning, *recording)
        wid, window = session.window()
        origin = session.view_origin(window)
        find_place(session, origin)
        before = wait_settled(lambda: client_pixels(session, window), "the window kept changing")
        if mode in ("save", "take"):
            if mode == "save":
                session.xdotool("key", "ctrl+s")
                # Once saved, the file names its tuning.
                wait_for(lambda: any(line.startswith("tuning = ") for line in read_lines(place)))
                lines = read_lines(place)
                if not lines or lines[0] != "tovarin-place 1.1" or not any(line.startswith("tuning = ") for line in lines):
                    fail("Ctrl+S did not write the place with its tuning", lines[:3], session.output())
            first.terminate()
            first.wait()
            session.launch(program, "--audio-file", session.path("second.wav"), document)
            wid, window = session.window(close_title_page=False)
            session.close_title_page(wid)
            shows(session, window, before)
        else:
            session.xdotool("key", "ctrl+c")
            wait_or_fail(lambda: clipboard_owned(session.env), "Ctrl+C put nothing on the clipboard")
            # The first program owns the clipboard: it keeps running, its window under the second.
            session.app = None
            second = subprocess.Popen([program, "--audio-file", session.path("second.wav")], env=session.env,
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                session.app = second
                wid2 = main_window_of(session, second)
                session.close_title_page(wid2)
                window2 = session.client_geometry(wid2)
                if window2 != window:
                    fail("the second window is not where the first is", window, window2)
                x, y, _, _ = window2
                session.xdotool("mousemove", str(x + 300), str(y + 5))
                session.xdotool("windowfocus", "--sync", wid2)
                session.xdotool("key", "ctrl+v")
                session.xdotool("mousemove", str(origin[0] + IMAGE_LEFT + 200), str(origin[1] + IMAGE_TOP))
                shows(session, window2, before)
            finally:
                second.kill()
                second.wait()
                first.kill()
                first.wait()
        print("%s: the place came back pixel for pixel" % mode)


if __name__ == "__main__":
    main()
