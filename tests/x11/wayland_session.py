#!/usr/bin/python3
"""The real program in a Wayland session of the test's own, driven as a user would: weston on its
X11 back end inside the test's Xvfb, its pointer and keyboard those of the Xvfb; or Mutter, GNOME's
compositor, headless on a virtual monitor, its X clients driven through its Xwayland. Both start
Xwayland.

usage: wayland_session.py PROGRAM weston|mutter xwayland|wayland|caption [SCALE]
       wayland_session.py PROGRAM fallback

xwayland: the program on Xwayland, as on a Wayland desktop by default. Its window shows the start
          picture; the first key after the title page counts (U transposes the cell the pointer
          then plays); "auto" plays (the take holds its notes), the notice that the pointer cannot
          be moved comes once, the arrow is drawn where the program would have put the pointer,
          stays when a window comes and goes under the user's pointer and goes at the user's next
          move, and Ctrl stops the performance.
wayland:  the same on Qt's Wayland platform (QT_QPA_PLATFORM=wayland), with none of Qt's
          complaints about setting the pointer; Mutter then runs nested in the Xvfb.
caption:  on Qt's Wayland platform the fixed-size window's title bar is the program's own: the
          title, a close box and no other (Qt's would offer maximise); dragging it moves the
          window, and its close box ends the program as the window manager's does under X11. The
          notice at the zoom limit, a dialog with a title bar, has the same caption; its close box
          closes it, and the main window takes keys again.
SCALE:    the program's QT_SCALE_FACTOR (1 unless given), where the program's moves of the pointer
          come back to it in screen pixels.
fallback: QT_QPA_PLATFORM=wayland where no Wayland compositor answers: the program runs on X11.
"""
import glob
import os
import re
import signal
import subprocess
import sys
import time

from Xlib import X, display

from app_picture import expected_picture, picture_mismatches
from auto_performance import STOP_HINT_COLOUR, STOP_HINT_ROW, recorded, wait_for
from hidpi import check_picture, device, find_view
from user_window import close_window
from x11session import (AUTO_BUTTON, CELL_WIDTH, CELLS, EXIT_WAIT_S, PLAY_Y, SCREEN, STRIP_LEFT, STRIP_TOP,
                        Session, fail, start_cell_notes)

COMPOSITOR_WAIT_S = 20.0
WAYLAND_SOCKET = "wayland-test"
WESTON_XWAYLAND = re.compile(r"xserver listening on display (:\d+)")
WESTON_CONFIG = "[shell]\nclose-animation=none\n"
MUTTER_XWAYLAND = re.compile(r"Using public X11 display (:\d+)")
NOTICE = "does not let the program move the pointer"
QT_POINTER_COMPLAINT = "Setting cursor position is not possible"
TERMINATED = 128 + signal.SIGTERM
# Ctrl stops the performance of some forty seconds at its next look, after an interlude at most.
CTRL_STOP_S = 15.0
SETTLE_S = 0.5
# The cell played after U; its note a semitone up shows the key counted.
PLAYED_CELL = 40
# Qt's own title bar has three boxes; the program's caption only the close box at its right end.
CAPTION_BOXES = 3
DRAG = (40, 30)
# Drags in the picture, each a tenth of the span before, that reach the zoom limit's notice.
ZOOM_CENTRE = (60, 60)
ZOOM_HALF_SIDE = 4
ZOOM_DRAGS = 16
# The drags press at one point, so further apart in time than a double-click.
DOUBLE_CLICK_S = 0.5
# The caption, the menu bar and the toolbar lie within this above the view; a row of the window
# there is one colour over this many pixels from its left edge.
CHROME_MAX = 150
UNIFORM_RUN = 60
DRAG_STEPS = 4
TITLE_PAGE_COLOUR = bytes((0, 200, 200))
TITLE_PAGE_RUN = 100
# A window of another program that comes over the user's pointer and goes. Xwayland keeps a
# gone window's surface for a second, so the compositor tells where the pointer is only then.
PASSING_WINDOW = 40
SURFACE_KEPT_S = 1.0
# The arrow the program draws, as in its table: 'X' black, 'o' white, the rest left alone.
ARROW = [
    "X           ",
    "XX          ",
    "XoX         ",
    "XooX        ",
    "XoooX       ",
    "XooooX      ",
    "XoooooX     ",
    "XooooooX    ",
    "XoooooooX   ",
    "XooooooooX  ",
    "XoooooooooX ",
    "XooooooXXXXX",
    "XoooXooX    ",
    "XooX XooX   ",
    "XoX  XooX   ",
    "XX    XooX  ",
    "X     XooX  ",
    "       XooX ",
    "        XX  ",
]
ARROW_COLOURS = {"X": bytes((0, 0, 0)), "o": bytes((255, 255, 255))}
# Where the performance moves the pointer: over the strip and the keys, and just below them.
POINTER_BAND = (STRIP_TOP - 4, 60)


def read(path):
    try:
        with open(path) as file:
            return file.read()
    except FileNotFoundError:
        return ""


def title_page(session):
    """A point of the title page on the screen, where it shows."""
    run = TITLE_PAGE_COLOUR * TITLE_PAGE_RUN
    shot = session.screenshot()
    for y in range(SCREEN[1]):
        x = shot.row(0, y, SCREEN[0]).find(run)
        if x >= 0 and x % 3 == 0:
            return x // 3 + TITLE_PAGE_RUN // 2, y
    return None


class Compositor:
    """A compositor of the session's own, in a mount namespace of its own so that its Xwayland's
    socket files cannot take the place of another server's, its Wayland socket in the session's
    runtime folder. The compositors differ in how they start, how the program's window is found
    and where the user's input goes in."""

    def __init__(self, session, command, xwayland_line, log=None):
        """log: where the compositor says which display its Xwayland took, if not on its output."""
        self.session = session
        output = session.path("compositor.log")
        self.log = log or output
        namespace = ["unshare", "--mount"] if os.geteuid() == 0 else ["unshare", "--mount", "--map-root-user"]
        with open(output, "w") as log_file:
            self.process = subprocess.Popen(
                namespace + ["sh", "-c", 'mount -t tmpfs tmpfs /tmp/.X11-unix && exec "$@"', "compositor"] + command,
                env=self.environment(), stdout=log_file, stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + COMPOSITOR_WAIT_S
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                fail("%s ended with status %d" % (command[0], self.process.returncode), read(self.log))
            found = xwayland_line.search(read(self.log))
            if found and os.path.exists(os.path.join(session.env["XDG_RUNTIME_DIR"], WAYLAND_SOCKET)):
                self.xwayland = found.group(1)
                return
            time.sleep(0.1)
        self.stop()
        fail("%s did not start" % command[0], read(self.log))

    def environment(self):
        return self.session.env

    def program_env(self, platform, scale):
        return dict(self.session.env, DISPLAY=self.xwayland, WAYLAND_DISPLAY=WAYLAND_SOCKET, QT_QPA_PLATFORM=platform,
                    QT_SCALE_FACTOR=str(scale))

    def move(self, x, y):
        self.session.xdotool("mousemove", str(x), str(y))
        time.sleep(SETTLE_S)

    def stop(self):
        """The compositor and what it started (its bus, Xwayland), one process group."""
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        self.process.wait()


class Weston(Compositor):
    """weston in the Xvfb: the session's xdotool and screenshots are the Xvfb's. weston takes the
    moves of the X pointer as steps from the previous one and drops the first, so the two are
    first brought together in the top-left corner. weston gives the keyboard back to the window
    under a closed one only when the closed one's surface is gone: after its fade, which the
    desktop here does without (the program can do nothing about keys that reach no window), and
    a second after its X window went, for which Xwayland keeps the surface."""

    def __init__(self, session):
        config = session.path("weston.ini")
        with open(config, "w") as file:
            file.write(WESTON_CONFIG)
        super().__init__(session, ["weston", "--backend=x11-backend.so", "--xwayland", "--use-pixman",
                                   "--config=" + config,
                                   "--idle-time=0", "--width=%d" % SCREEN[0], "--height=%d" % SCREEN[1],
                                   "--socket=" + WAYLAND_SOCKET, "--log=" + session.path("weston.log")],
                         WESTON_XWAYLAND, session.path("weston.log"))

    def show(self, program_env):
        """Where to look for the program's window on the screen, once its title page shows."""
        for corner in ((20, 20), (0, 0)):
            self.move(*corner)
        run = TITLE_PAGE_COLOUR * TITLE_PAGE_RUN
        wait_for(lambda: any(run in self.session.screenshot().row(0, y, SCREEN[0]) for y in range(SCREEN[1])),
                 "the title page did not show")
        return (0, 0) + SCREEN


class Mutter(Compositor):
    """Mutter headless with a virtual monitor, on a D-Bus session bus of its own: its Xwayland's
    root window cannot be read, the program's window can; xdotool on Xwayland reaches its X
    clients."""

    def __init__(self, session):
        super().__init__(session, ["dbus-run-session", "--", "mutter", "--wayland", "--headless", "--virtual-monitor",
                                   "%dx%d" % SCREEN, "--wayland-display", WAYLAND_SOCKET], MUTTER_XWAYLAND)

    def environment(self):
        env = dict(self.session.env)
        env.pop("DISPLAY")
        return env

    def program_env(self, platform, scale):
        env = super().program_env(platform, scale)
        env["XAUTHORITY"] = glob.glob(os.path.join(env["XDG_RUNTIME_DIR"], ".mutter-Xwaylandauth.*"))[0]
        return env

    def show(self, program_env):
        self.session.env = program_env
        wid, window = self.session.window(close_title_page=False)
        self.session.dialog(wid)
        self.session.captured_window = wid
        return window


class NestedMutter(Mutter):
    """Mutter nested in the Xvfb, its screen a window there filling the Xvfb's: as under weston,
    the session's xdotool and screenshots are the Xvfb's, and Mutter passes the input on to its
    Wayland clients. (Headless, xdotool reaches only its X clients, and no window of a Wayland
    client can be captured.)"""

    def __init__(self, session):
        Compositor.__init__(self, session, ["dbus-run-session", "--", "mutter", "--wayland", "--nested",
                                            "--wayland-display", WAYLAND_SOCKET], MUTTER_XWAYLAND)

    def environment(self):
        return dict(self.session.env, MUTTER_DEBUG_DUMMY_MODE_SPECS="%dx%d" % SCREEN)

    def show(self, program_env):
        """Where to look for the program's window on the screen, once its title page shows; Mutter
        gives the page the keyboard when it is clicked."""
        wait_for(lambda: title_page(self.session), "the title page did not show")
        self.move(*title_page(self.session))
        self.session.xdotool("click", "1")
        return (0, 0) + SCREEN


COMPOSITORS = {"weston": Weston, "mutter": Mutter}
# Qt's Wayland platform under Mutter, where the program's input and pictures are Wayland's.
WAYLAND_COMPOSITORS = {"weston": Weston, "mutter": NestedMutter}


def arrow_patterns(scale):
    """The arrow as the screen shows it, drawn at the scale: each screen pixel takes the arrow's
    pixel its centre, or its edge where the window lies half a screen pixel off, falls in."""
    width, height = device(len(ARROW[0]), scale), device(len(ARROW), scale)
    patterns = []
    for half_x, half_y in {(a, b) for a in (0.5, 0.0) for b in (0.5, 0.0)}:
        marks = ((dx, dy, int((dx + half_x) / scale), int((dy + half_y) / scale))
                 for dy in range(height) for dx in range(width))
        patterns.append([(dx, dy, ARROW_COLOURS[ARROW[j][i]]) for dx, dy, i, j in marks
                         if j < len(ARROW) and i < len(ARROW[0]) and ARROW[j][i] in ARROW_COLOURS])
    return patterns


def drawn_arrows(session, origin, scale):
    """Where the program's arrow shows in the band the performance moves the pointer through."""
    shot = session.screenshot()
    patterns = arrow_patterns(scale)
    left, top = origin[0] + device(STRIP_LEFT - CELL_WIDTH, scale), origin[1] + device(POINTER_BAND[0], scale)
    return [(x, y) for y in range(top, top + device(POINTER_BAND[1], scale))
            for x in range(left, left + device((CELLS + 2) * CELL_WIDTH, scale))
            if any(all(shot.rgb(x + dx, y + dy) == colour for dx, dy, colour in pattern) for pattern in patterns)]


def stop_hint_shown(session, origin, scale):
    """The "Stop [Ctrl] key" line shows while the performance plays and is cleared at its end."""
    x, y, width = (device(v, scale) for v in STOP_HINT_ROW)
    row = bytes(session.screenshot().row(origin[0] + x, origin[1] + y, width))
    return STOP_HINT_COLOUR in [row[i:i + 3] for i in range(0, len(row), 3)]


def active_window(x_env):
    """The window the compositor's window manager says is active, as a number."""
    prop = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env=x_env, capture_output=True, text=True).stdout
    return int(prop.split("#")[1].split(",")[0], 16) if "#" in prop else None


def main_window(session, x_env):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(session.app.pid), "--name", "^Tovarin$"],
                           env=x_env, capture_output=True, text=True).stdout.split()
    return int(found[0]) if found else -1


class PassingWindow:
    """A window of another program over a point of the screen, as a notification comes and goes:
    where it goes, the window system tells the window now under the user's pointer where that
    pointer stands, which under Xwayland is not where the program last put it."""

    def __init__(self, x_env, x, y):
        if "XAUTHORITY" in x_env:
            os.environ["XAUTHORITY"] = x_env["XAUTHORITY"]
        self.display = display.Display(x_env["DISPLAY"])
        screen = self.display.screen()
        self.window = screen.root.create_window(x - PASSING_WINDOW // 2, y - PASSING_WINDOW // 2, PASSING_WINDOW,
                                                PASSING_WINDOW, 0, X.CopyFromParent,
                                                background_pixel=screen.white_pixel, override_redirect=True)
        self.window.map()
        self.display.sync()

    def close(self):
        self.window.destroy()
        self.display.sync()
        self.display.close()
        time.sleep(SURFACE_KEPT_S + SETTLE_S)


def performance(session, program, compositor, platform, scale):
    record = session.path("take.mid")
    screen_env = session.env
    program_env = compositor.program_env(platform, scale)
    session.env = program_env
    session.launch(program, "--record", record, "--audio-file", session.path("sound.wav"))
    session.env = screen_env
    window = compositor.show(program_env)
    # The title page has the keyboard; Return closes it and the next key is the main window's, once
    # the compositor has given it the keyboard again (where the window system tells).
    session.xdotool("key", "Return")
    time.sleep(SETTLE_S)
    if platform == "xcb":
        wait_for(lambda: active_window(program_env) == main_window(session, program_env),
                 "the compositor did not activate the main window after the title page")
    origin = session.view_origin(window) if scale == 1 else find_view(session, window, scale)[1]
    check_picture(session.screenshot(), origin, expected_picture(), scale)
    session.xdotool("key", "u")
    time.sleep(SETTLE_S)
    compositor.move(origin[0] + device(STRIP_LEFT + CELL_WIDTH * PLAYED_CELL + CELL_WIDTH // 2, scale),
                    origin[1] + device(PLAY_Y, scale))
    auto = (origin[0] + device(AUTO_BUTTON[0], scale), origin[1] + device(AUTO_BUTTON[1], scale))
    compositor.move(*auto)
    session.xdotool("click", "1")
    wait_for(lambda: stop_hint_shown(session, origin, scale), "the performance did not start")
    # Looked for before the window below comes, which may cover it.
    wait_for(lambda: drawn_arrows(session, origin, scale), "the performance did not move the pointer")
    # A window comes over the user's pointer while the program moves its own, and goes once it
    # has ended: that is no move of the user's.
    passing = PassingWindow(program_env, *auto)
    session.xdotool("keydown", "ctrl")
    pressed = time.monotonic()
    wait_for(lambda: not stop_hint_shown(session, origin, scale), "the performance did not end")
    session.xdotool("keyup", "ctrl")
    if time.monotonic() - pressed > CTRL_STOP_S:
        fail("Ctrl did not stop the performance")
    time.sleep(SETTLE_S)
    # The closing chord leaves the arrow below the keys, until the user's move takes it away.
    passing.close()
    if not drawn_arrows(session, origin, scale):
        fail("no arrow was drawn where the performance left the pointer, or it went when a window passed")
    compositor.move(origin[0] + device(STRIP_LEFT, scale), origin[1] + device(10, scale))
    if drawn_arrows(session, origin, scale):
        fail("the drawn arrow stayed after the user moved the pointer")
    # Weston's menus open late on a loaded machine: ended as by the session's logout.
    session.app.terminate()
    try:
        status = session.app.wait(timeout=EXIT_WAIT_S)
    except subprocess.TimeoutExpired:
        fail("the program did not end on SIGTERM")
    output = session.output()
    if status != TERMINATED:
        fail("the program ended with status %d on SIGTERM" % status)
    if output.count(NOTICE) != 1:
        fail("the notice that the pointer cannot be moved came %d times, not once" % output.count(NOTICE))
    if QT_POINTER_COMPLAINT in output:
        fail("Qt complained about setting the pointer")
    notes, _ = recorded(record)
    if not notes:
        fail("the take holds no note")
    transposed = start_cell_notes()[PLAYED_CELL] + 1
    if notes[0][1] != transposed:
        fail("the first key after the title page was lost: the cell played %d, not %d" % (notes[0][1], transposed))
    print("on %s: the start picture, the key after the title page counted, %d notes in the take, the notice once, "
          "the arrow drawn, kept when a window passed and taken away by the user's move, Ctrl stopped the performance"
          % (platform, len(notes)))


def window_caption(session, origin):
    """The window's top edge, its right edge, its caption's height and colour. The caption is one
    grey at its top and left, as are the rows between the menus and the tools, where the
    desktops' pattern or blue never are."""
    shot = session.screenshot()
    left = origin[0]

    def uniform(y):
        row = shot.row(left, y, UNIFORM_RUN)
        return row == row[:3] * UNIFORM_RUN and row[0] == row[1] == row[2]

    top = min(y for y in range(max(0, origin[1] - CHROME_MAX), origin[1]) if uniform(y))
    colour = shot.rgb(left, top)
    height = next(y for y in range(top, origin[1]) if shot.rgb(left, y) != colour) - top
    right = next(x for x in range(left, SCREEN[0]) if shot.rgb(x, top) != colour and shot.rgb(x + 1, top) != colour)
    return top, right, height, colour


def active_caption(session, colour):
    """The top, left and right edges and the height of the caption in the active window's colour,
    its top row of that colour from its left edge; None where there is none."""
    shot = session.screenshot()
    run = colour * UNIFORM_RUN
    for y in range(SCREEN[1]):
        row = shot.row(0, y, SCREEN[0])
        x = row.find(run)
        while x >= 0 and x % 3:
            x = row.find(run, x + 1)
        if x < 0:
            continue
        left = x // 3
        right = next(x for x in range(left, SCREEN[0]) if shot.rgb(x, y) != colour and shot.rgb(x + 1, y) != colour)
        height = next(v for v in range(y, SCREEN[1]) if shot.rgb(left, v) != colour) - y
        return y, left, right, height
    return None


def check_caption(shot, top, left, right, height, colour, whose):
    band = [(x, y) for y in range(top, top + height) for x in range(left, right)]
    if any(shot.rgb(x, y) != colour for x, y in band if right - CAPTION_BOXES * height <= x < right - height):
        fail("%s caption has a box beside the close box" % whose)
    if all(shot.rgb(x, y) == colour for x, y in band if abs(x - (left + right) // 2) < height):
        fail("%s caption shows no title" % whose)


def zoom_notice(session, compositor, origin, colour):
    """Zoom drags up to the limit open the notice, whose caption is the program's; its close box
    cancels it, the picture left as it is, after which a key command reaches the main window."""
    for _ in range(ZOOM_DRAGS):
        compositor.move(origin[0] + ZOOM_CENTRE[0], origin[1] + ZOOM_CENTRE[1])
        session.xdotool("mousedown", "1")
        compositor.move(origin[0] + ZOOM_CENTRE[0] + ZOOM_HALF_SIDE, origin[1] + ZOOM_CENTRE[1])
        session.xdotool("mouseup", "1")
        time.sleep(DOUBLE_CLICK_S)
    wait_for(lambda: active_caption(session, colour), "the zoom limit's notice shows no caption of the program's")
    time.sleep(SETTLE_S)
    top, left, right, height = active_caption(session, colour)
    check_caption(session.screenshot(), top, left, right, height, colour, "the notice's")
    compositor.move(right - height // 2, top + height // 2)
    session.xdotool("click", "1")
    # The main window's caption takes the active colour again, at its own place.
    wait_for(lambda: (active_caption(session, colour) or (None, None))[:2] != (top, left),
             "the notice's close box did not close it")
    session.key_command(origin, "u")
    if picture_mismatches(session.screenshot(), origin[0], origin[1], expected_picture()) == 0:
        fail("the notice's close box brought back the start picture, as its OK does, not its cancel")


def caption(session, program, compositor):
    record = session.path("take.mid")
    screen_env = session.env
    program_env = compositor.program_env("wayland", 1)
    session.env = program_env
    session.launch(program, "--record", record, "--audio-file", session.path("sound.wav"))
    session.env = screen_env
    window = compositor.show(program_env)
    session.xdotool("key", "Return")
    origin = session.view_origin(window)
    top, right, height, colour = window_caption(session, origin)
    check_caption(session.screenshot(), top, origin[0], right, height, colour, "the main window's")
    zoom_notice(session, compositor, origin, colour)
    compositor.move(origin[0] + STRIP_LEFT + CELL_WIDTH * PLAYED_CELL, origin[1] + PLAY_Y)
    compositor.move(origin[0] + height, top + height // 2)
    session.xdotool("mousedown", "1")
    for step in range(1, DRAG_STEPS + 1):
        compositor.move(origin[0] + height + DRAG[0] * step // DRAG_STEPS, top + height // 2 + DRAG[1] * step // DRAG_STEPS)
    session.xdotool("mouseup", "1")
    moved = session.view_origin(window)
    if (moved[0] - origin[0], moved[1] - origin[1]) != DRAG:
        fail("dragging the caption by %s moved the window by %s" % (DRAG, (moved[0] - origin[0], moved[1] - origin[1])))
    compositor.move(right + DRAG[0] - height // 2, top + DRAG[1] + height // 2)
    session.xdotool("click", "1")
    try:
        status = session.app.wait(timeout=EXIT_WAIT_S)
    except subprocess.TimeoutExpired:
        fail("the program did not end when its close box was clicked")
    if status != 0:
        fail("the program ended with status %d by its close box" % status, session.output())
    _, notes = recorded(record)
    if not notes or sum(kind == "on" for _, kind, _, _ in notes) != sum(kind == "off" for _, kind, _, _ in notes):
        fail("the take does not hold the played note, ended", notes)
    print("on Qt's Wayland platform: the caption with its title and a close box alone, moved by a drag, "
          "the zoom limit's notice with the same caption and closed by it, keys the main window's again, "
          "the close box ended the program with status 0 and a complete take")


def fallback(session, program):
    session.env = dict(session.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="no-compositor-here")
    session.launch(program, "--audio-file", session.path("sound.wav"))
    wid, _ = session.window()
    status = close_window(session, wid, window_manager=False)
    if status != 0:
        fail("the program ended with status %d" % status)
    print("with no Wayland compositor the program ran on X11")


def main():
    program = sys.argv[1]
    with Session() as session:
        if sys.argv[2] == "fallback":
            fallback(session, program)
            return
        compositor = (COMPOSITORS if sys.argv[3] == "xwayland" else WAYLAND_COMPOSITORS)[sys.argv[2]](session)
        try:
            if sys.argv[3] == "caption":
                caption(session, program, compositor)
                return
            performance(session, program, compositor, {"xwayland": "xcb", "wayland": "wayland"}[sys.argv[3]],
                        float(sys.argv[4]) if len(sys.argv) > 4 else 1)
        finally:
            compositor.stop()


if __name__ == "__main__":
    main()
