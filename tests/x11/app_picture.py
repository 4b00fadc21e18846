#!/usr/bin/python3
"""Starts the real program in an X server of its own as a new user would (fresh home and XDG
folders, the built-in synthesiser playing into a WAV file), checks where its window opens, and
compares the picture on the screen pixel by pixel with the palette colours of the reset region's
colour indices, computed here on their own. Then the File menu's exit ends the program.

usage: app_picture.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
WINDOW = (327, 221, 370, 325)  # centred: ((1024 - 370) / 2, (768 - 325) / 2), no window manager
WAIT_S = 20.0
EXIT_WAIT_S = 10.0

# The reset picture region and where the view draws it.
HALF = 40
SPAN = 1.6
CENTER_X = -0.7454285
CENTER_Y = 0.113009
MAX_ITER = 500
COLORS = 50
IMAGE_LEFT = 20
IMAGE_TOP = 20
DATA_COLUMN = 40  # drawn inverted over the picture
MAX_VIEW_TOP = 150  # the menu bar and the toolbar lie above the view

PALETTE = [
    (0, 250, 255), (100, 190, 218), (140, 88, 138), (255, 141, 0), (255, 170, 0),
    (255, 202, 0), (255, 224, 0), (255, 234, 0), (242, 159, 0), (215, 234, 0),
    (191, 234, 0), (143, 234, 0), (96, 234, 0), (16, 242, 0), (0, 247, 0),
    (63, 206, 0), (0, 250, 104), (0, 250, 141), (0, 230, 178), (255, 0, 223),
    (0, 250, 255), (0, 186, 255), (0, 223, 255), (0, 205, 255), (0, 191, 255),
    (0, 162, 255), (0, 133, 255), (206, 162, 184), (0, 69, 255), (0, 93, 255),
    (0, 0, 234), (255, 85, 230), (0, 0, 165), (0, 247, 178), (0, 16, 151),
    (186, 82, 255), (77, 27, 151), (120, 0, 178), (123, 93, 206), (0, 101, 255),
    (219, 123, 63), (255, 141, 0), (96, 0, 122), (255, 202, 0), (255, 0, 0),
    (255, 104, 0), (255, 143, 22), (24, 135, 58), (255, 234, 0), (0, 0, 0),
]


def colour_index(k, m):
    """Python floats are IEEE doubles; each operation is rounded in the order written."""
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


def expected_picture():
    """Rows of the 80 x 80 picture as RGB bytes, the data line's column inverted."""
    rows = []
    for m in range(2 * HALF):
        row = bytearray()
        for k in range(2 * HALF):
            r, g, b = PALETTE[colour_index(k, m)]
            if k == DATA_COLUMN:
                r, g, b = 255 - r, 255 - g, 255 - b
            row += bytes((r, g, b))
        rows.append(bytes(row))
    return rows


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                               f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp"],
                              pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True)


def main_window(env):
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        found = xdotool(env, "search", "--onlyvisible", "--name", "^Tovarin$")
        if found.returncode == 0 and found.stdout.split():
            wid = found.stdout.split()[0]
            shell = xdotool(env, "getwindowgeometry", "--shell", wid).stdout
            values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
            return wid, (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))
        time.sleep(0.2)
    sys.exit("the main window did not appear")


def screenshot(env, path):
    subprocess.run(["import", "-window", "root", path], env=env, check=True, capture_output=True)
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], env=env, check=True,
                          capture_output=True).stdout
    return [data[y * SCREEN_WIDTH * 3:(y + 1) * SCREEN_WIDTH * 3] for y in range(SCREEN_HEIGHT)]


def picture_mismatches(shot, left, top, expected):
    """How many picture pixels differ with the view's client origin at (left, top)."""
    x0 = (left + IMAGE_LEFT) * 3
    bad = 0
    for m, row in enumerate(expected):
        line = shot[top + IMAGE_TOP + m][x0:x0 + len(row)]
        bad += sum(1 for i in range(0, len(row), 3) if line[i:i + 3] != row[i:i + 3])
    return bad


def find_picture(env, window, expected, shot_path):
    """The view lies below the menu bar and the toolbar, whose height is the toolkit's: every
    candidate top is tried until the whole picture matches."""
    wx, wy, _, _ = window
    best = None
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        shot = screenshot(env, shot_path)
        for view_top in range(wy, wy + MAX_VIEW_TOP):
            bad = picture_mismatches(shot, wx, view_top, expected)
            if bad == 0:
                return view_top - wy
            if best is None or bad < best[0]:
                best = (bad, view_top - wy)
        time.sleep(0.5)
    sys.exit(f"the picture does not match: at best {best[0]} of 6400 pixels differ "
             f"(view {best[1]} pixels below the window's top)")


def main():
    program = sys.argv[1]
    expected = expected_picture()
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb",
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"))
        server, display = start_xvfb()
        env["DISPLAY"] = display
        try:
            xdotool(env, "mousemove", "0", "0")
            app = subprocess.Popen([program, "--audio-file", os.path.join(home, "out.wav")], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wid, window = main_window(env)
                if window != WINDOW:
                    sys.exit(f"the window is at {window}, not at {WINDOW}")
                view_top = find_picture(env, window, expected, os.path.join(home, "shot.png"))
                print(f"window at {window}; the picture matches pixel by pixel, view {view_top} pixels down")

                xdotool(env, "windowfocus", "--sync", wid)
                xdotool(env, "key", "--window", wid, "alt+f")
                time.sleep(0.5)
                xdotool(env, "key", "x")
                try:
                    status = app.wait(timeout=EXIT_WAIT_S)
                except subprocess.TimeoutExpired:
                    sys.exit("File > exit did not end the program")
                if status != 0:
                    sys.exit(f"the program ended with status {status} after File > exit")
            finally:
                if app.poll() is None:
                    app.kill()
        finally:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
