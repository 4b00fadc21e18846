#!/usr/bin/python3
"""The real program in a Wayland session of the test's own: weston on its X11 back end inside the
test's Xvfb, with Xwayland, driven as a user would through weston's own pointer and keyboard.

usage: wayland_session.py PROGRAM xwayland|wayland|fallback

xwayland: the program on Xwayland, as on a Wayland desktop by default. "auto" plays (the take
          holds its notes), the notice that the pointer cannot be moved comes once, the arrow is
          drawn where the program would have put the pointer and goes at the user's next move,
          and Ctrl stops the performance.
wayland:  the same on Qt's Wayland platform (QT_QPA_PLATFORM=wayland), with none of Qt's
          complaints about setting the pointer.
fallback: QT_QPA_PLATFORM=wayland where no Wayland compositor answers: the program runs on X11.
"""
import os
import re
import signal
import subprocess
import sys
import time

from auto_performance import stop_hint_shown, wait_for, wait_for_end
from midi_take import read_take
from user_window import close_window
from x11session import (AUTO_BUTTON, CELL_WIDTH, CELLS, EXIT_WAIT_S, SCREEN, STRIP_LEFT, STRIP_TOP, Screenshot,
                        Session, fail)

WESTON_WAIT_S = 20.0
WESTON_SOCKET = "wayland-test"
XWAYLAND_LISTENING = re.compile(r"xserver listening on display (:\d+)")
NOTICE = "does not let the program move the pointer"
QT_POINTER_COMPLAINT = "Setting cursor position is not possible"
TERMINATED = 128 + signal.SIGTERM
PLAYED_S = 4.0
# Ctrl stops the performance of some forty seconds at its next look, after an interlude at most.
CTRL_STOP_S = 15.0
SETTLE_S = 0.5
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


def start_weston(session):
    """weston in a mount namespace of its own, so its Xwayland's socket files cannot take the
    place of another server's; its Wayland socket in the session's runtime folder. Returns the
    process and Xwayland's display."""
    log = session.path("weston.log")
    namespace = ["unshare", "--mount"] if os.geteuid() == 0 else ["unshare", "--mount", "--map-root-user"]
    weston = subprocess.Popen(
        namespace + ["sh", "-c", 'mount -t tmpfs tmpfs /tmp/.X11-unix && exec "$@"', "weston",
                     "weston", "--backend=x11-backend.so", "--xwayland", "--use-pixman", "--idle-time=0",
                     "--width=%d" % SCREEN[0], "--height=%d" % SCREEN[1], "--socket=" + WESTON_SOCKET,
                     "--log=" + log],
        env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + WESTON_WAIT_S
    while time.monotonic() < deadline:
        if weston.poll() is not None:
            fail("weston ended with status %d" % weston.returncode, read(log))
        found = XWAYLAND_LISTENING.search(read(log))
        if found and os.path.exists(os.path.join(session.env["XDG_RUNTIME_DIR"], WESTON_SOCKET)):
            return weston, found.group(1)
        time.sleep(0.1)
    weston.kill()
    weston.wait()
    fail("weston did not start", read(log))


def read(path):
    try:
        with open(path) as file:
            return file.read()
    except FileNotFoundError:
        return ""


class Pointer:
    """weston's pointer, moved through the Xvfb that shows it: weston takes the moves of the X
    pointer as steps from the previous one and drops the first, so the two are first brought
    together in the top-left corner."""

    def __init__(self, session):
        self.session = session
        session.xdotool("mousemove", "20", "20")
        time.sleep(SETTLE_S)
        session.xdotool("mousemove", "0", "0")
        time.sleep(SETTLE_S)

    def move(self, x, y):
        self.session.xdotool("mousemove", str(x), str(y))
        time.sleep(SETTLE_S)

    def click(self, x, y):
        self.move(x, y)
        self.session.xdotool("click", "1")


def arrow_at(shot, x, y):
    for dy, row in enumerate(ARROW):
        for dx, mark in enumerate(row):
            if mark in ARROW_COLOURS and shot.rgb(x + dx, y + dy) != ARROW_COLOURS[mark]:
                return False
    return True


def drawn_arrows(session, origin):
    """Where the program's arrow shows in the band the performance moves the pointer through."""
    shot = Screenshot(session.env)
    left, top = origin[0] + STRIP_LEFT - CELL_WIDTH, origin[1] + POINTER_BAND[0]
    return [(x, y) for y in range(top, top + POINTER_BAND[1]) for x in range(left, left + (CELLS + 2) * CELL_WIDTH)
            if arrow_at(shot, x, y)]


def performance(session, program, platform):
    weston, xwayland = start_weston(session)
    try:
        record = session.path("take.mid")
        # The user's own desktop: the program on Xwayland or on weston itself, its input from weston.
        screen_env = session.env
        session.env = dict(screen_env, DISPLAY=xwayland, WAYLAND_DISPLAY=WESTON_SOCKET, QT_QPA_PLATFORM=platform)
        session.launch(program, "--record", record, "--audio-file", session.path("sound.wav"))
        session.env = screen_env
        origin = session.view_origin((0, 0) + SCREEN)
        # The title page has the keyboard; Return closes it.
        session.xdotool("key", "Return")
        pointer = Pointer(session)
        pointer.click(origin[0] + AUTO_BUTTON[0], origin[1] + AUTO_BUTTON[1])
        wait_for(lambda: stop_hint_shown(session, origin), "the performance did not start")
        time.sleep(PLAYED_S)
        if not drawn_arrows(session, origin):
            fail("no arrow was drawn where the performance moves the pointer")
        session.xdotool("keydown", "ctrl")
        pressed = time.monotonic()
        wait_for_end(session, origin)
        session.xdotool("keyup", "ctrl")
        if time.monotonic() - pressed > CTRL_STOP_S:
            fail("Ctrl did not stop the performance")
        time.sleep(SETTLE_S)
        # The closing chord leaves the arrow below the keys; the user's move takes it away.
        if not drawn_arrows(session, origin):
            fail("no arrow was drawn where the performance left the pointer")
        pointer.move(origin[0] + STRIP_LEFT, origin[1] + 10)
        if drawn_arrows(session, origin):
            fail("the drawn arrow stayed after the user moved the pointer")
        # Weston's menus open late on a loaded machine: ended as by the session's logout.
        session.app.terminate()
        try:
            status = session.app.wait(timeout=EXIT_WAIT_S)
        except subprocess.TimeoutExpired:
            fail("the program did not end on SIGTERM")
    finally:
        weston.terminate()
        weston.wait()
    output = session.output()
    if status != TERMINATED:
        fail("the program ended with status %d on SIGTERM" % status)
    if output.count(NOTICE) != 1:
        fail("the notice that the pointer cannot be moved came %d times, not once" % output.count(NOTICE))
    if QT_POINTER_COMPLAINT in output:
        fail("Qt complained about setting the pointer")
    notes = read_take(record).note_ons()
    if notes == 0:
        fail("the take holds no note")
    print("on %s: %d notes in the take, the notice once, the arrow drawn and taken away by the user's move, "
          "Ctrl stopped the performance" % (platform, notes))


def fallback(session, program):
    session.env = dict(session.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="no-compositor-here")
    session.launch(program, "--audio-file", session.path("sound.wav"))
    wid, _ = session.window()
    status = close_window(session, wid, window_manager=False)
    if status != 0:
        fail("the program ended with status %d" % status)
    print("with no Wayland compositor the program ran on X11")


def main():
    program, mode = sys.argv[1], sys.argv[2]
    with Session() as session:
        if mode == "fallback":
            fallback(session, program)
        else:
            performance(session, program, {"xwayland": "xcb", "wayland": "wayland"}[mode])


if __name__ == "__main__":
    main()
