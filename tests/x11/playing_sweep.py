#!/usr/bin/python3
"""Sweeps the real pointer over the 80 cells of the strip in a real X server, as a person would,
and checks the recording: the start picture's cell notes in order, each with its chord note.

usage: playing_sweep.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

import mido

SCREEN = "1024x768x24"
WINDOW_WAIT_S = 20.0
CELL_PAUSE_S = 0.4  # well over the default tempo of 160 ms, so no two moves queue up
REST_AFTER_SWEEP_S = 2.0  # the hold timer stops the last note after a second
EXIT_WAIT_S = 10.0

# The view's layout: the strip's cells, their outline and the row the pointer sweeps along.
STRIP_LEFT = 20
STRIP_TOP = 120
CELL_WIDTH = 4
CELLS = 80
SWEEP_Y = 130

CHORD_INTERVAL = 12
VELOCITY = 127
CHORD_VELOCITY = 95

# The start picture's region and the column the notes come from.
HALF = 40
SPAN = 1.6
CENTER_X = -0.7454285
CENTER_Y = 0.113009
MAX_ITER = 500
COLORS = 50
DATA_COLUMN = 40

# The C-major scale: colour index to note, entries 0..49.
C_MAJOR = [
    48, 50, 52, 53, 55, 57, 59, 60, 62, 64,
    60, 67, 65, 67, 69, 59, 60, 62, 64, 60,
    67, 65, 67, 69, 71, 72, 74, 76, 77, 79,
    81, 83, 84, 69, 59, 60, 62, 64, 60, 67,
    65, 67, 69, 71, 72, 74, 76, 77, 79, 81,
]


def colour_index(k, m):
    """The Mandelbrot colour index of grid point (k, m), rounding each double operation in turn."""
    cr = ((k - HALF) * SPAN) / HALF + CENTER_X
    ci = ((m - HALF) * SPAN) / HALF + CENTER_Y
    x = y = 0.0
    n = 0
    while n < MAX_ITER:
        x, y = (x * x - y * y) + cr, (2 * x) * y + ci
        if x * x + y * y > COLORS:
            break
        n += 1
    if n >= COLORS:
        n %= COLORS
    return COLORS - 1 - n


def expected_cell_notes():
    column = DATA_COLUMN - 1
    return [C_MAJOR[colour_index(column, m)] for m in range(2 * HALF)]


def run(args, env, **kw):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True, **kw).stdout


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN, "-nolisten", "tcp"],
                              pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


def window_position(env):
    deadline = time.monotonic() + WINDOW_WAIT_S
    while time.monotonic() < deadline:
        result = subprocess.run(["xdotool", "search", "--name", "^Tovarin$", "getwindowgeometry", "--shell"],
                                env=env, capture_output=True, text=True)
        values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        if result.returncode == 0 and "X" in values:
            return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
        time.sleep(0.2)
    sys.exit("the main window did not appear")


class Screenshot:
    """The root window's pixels."""

    def __init__(self, env):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env, check=True,
                              capture_output=True).stdout
        fields = data.split(maxsplit=4)
        self.width = int(fields[1])
        self.pixels = fields[4]

    def is_colour(self, x, y, rgb):
        at = (y * self.width + x) * 3
        return self.pixels[at:at + 3] == rgb


def find_view_origin(env, window):
    """Below the menu bar and the toolbar: found where the strip's outline shows on the screen."""
    wx, wy, ww, wh = window
    black, white = bytes((0, 0, 0)), bytes((255, 255, 255))
    strip_width = CELLS * CELL_WIDTH
    deadline = time.monotonic() + WINDOW_WAIT_S
    while time.monotonic() < deadline:
        shot = Screenshot(env)
        for y in range(wy, wy + wh - 1):
            for x in range(wx, wx + ww - strip_width):
                top_edge = all(shot.is_colour(x + i, y, black) for i in range(strip_width))
                first_cell = (shot.is_colour(x, y + 1, black) and shot.is_colour(x + 1, y + 1, white)
                              and shot.is_colour(x + CELL_WIDTH - 1, y + 1, black))
                if top_edge and first_cell:
                    return x - STRIP_LEFT, y - STRIP_TOP
        time.sleep(0.3)
    sys.exit("the strip of cells was not drawn")


def recorded_note_ons(path):
    return [(msg.note, msg.velocity) for msg in mido.MidiFile(path)
            if msg.type == "note_on" and msg.velocity > 0]


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        record = os.path.join(home, "sweep.mid")
        server, display = start_xvfb()
        env = dict(os.environ, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
        try:
            # Out of the way, so the program sees the pointer only where the sweep puts it.
            run(["xdotool", "mousemove", "0", "0"], env)
            app = subprocess.Popen([program, "--record", record, "--audio-file", os.path.join(home, "sweep.wav")],
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                origin_x, origin_y = find_view_origin(env, window_position(env))
                for i in range(CELLS):
                    x = origin_x + STRIP_LEFT + CELL_WIDTH * i + CELL_WIDTH // 2
                    run(["xdotool", "mousemove", str(x), str(origin_y + SWEEP_Y)], env)
                    time.sleep(CELL_PAUSE_S)
                time.sleep(REST_AFTER_SWEEP_S)
                app.terminate()
                app.wait(timeout=EXIT_WAIT_S)
            finally:
                if app.poll() is None:
                    app.kill()
        finally:
            server.terminate()
            server.wait()

        played = recorded_note_ons(record)
        expected = []
        for note in expected_cell_notes():
            expected += [(note, VELOCITY), (note + CHORD_INTERVAL, CHORD_VELOCITY)]
        if played != expected:
            print("expected:", expected)
            print("recorded:", played)
            sys.exit("the sweep did not play the start picture's cell notes in order")
        print("80 cells played in order, each with its chord note")


if __name__ == "__main__":
    main()
