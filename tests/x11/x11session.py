#!/usr/bin/python3
"""What the tests of the real program in a real X server share: an Xvfb of their own, optionally a
window manager (Openbox) and a sound server (PulseAudio, or PipeWire's PulseAudio service, on a
null sink, whose monitor tells what was heard), the program started as a new user would (fresh home and XDG folders) with its output
kept for a failure report, its window and screenshots, and the reference picture computed here on
its own.

Nothing a test starts reaches the desktop the tests are run from: what a desktop terminal hands
down about its display, session bus, session manager and sound servers is dropped, and each
session has its own runtime folder.

As a command, `x11session.py COMMAND...` runs COMMAND with DISPLAY set to an Xvfb of its own, in
that clean environment.
"""
import array
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave

from Xlib import X
from Xlib import display as xdisplay

SCREEN = (1024, 768)
WINDOW_WAIT_S = 30.0  # generous: a loaded machine starts the program slowly
EXIT_WAIT_S = 10.0
POLL_S = 0.05  # how often a wait looks again
XVFB_DISPLAYS = (100, 30000)
XVFB_ATTEMPTS = 20
DESKTOP_WAIT_S = 30.0  # as generous: PipeWire, WirePlumber and their bus start slowly when every core is busy
NULL_SINK = "null"
AUDIBLE = 300  # of 32767, about -40 dBFS: a sample louder is heard
MWM_HINTS_DECORATIONS = 2
# With its default buffering of seconds, parecord loses what it holds when it is stopped.
RECORD_LATENCY_MS = 20
SKIPPED = 77  # ctest's SKIP_RETURN_CODE for these tests

# What leads a process to the desktop's own servers; the runtime folder also holds the desktop's
# bus, sound server and Wayland sockets, and is replaced by one of the test's own.
DESKTOP_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "XDG_RUNTIME_DIR",
                     "DBUS_SESSION_BUS_ADDRESS", "DBUS_STARTER_ADDRESS", "DBUS_STARTER_BUS_TYPE",
                     "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER", "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN")
DESKTOP_VARIABLE_PREFIXES = ("PULSE_", "PIPEWIRE_", "JACK_")

# The reset picture region, the view's layout and the data line.
HALF = 40
SPAN = 1.6
CENTER_X = -0.7454285
CENTER_Y = 0.113009
MAX_ITER = 500
COLORS = 50
IMAGE_LEFT = 20
IMAGE_TOP = 20
DATA_COLUMN = 40
STRIP_LEFT = 20
STRIP_TOP = 120
CELL_WIDTH = 4
CELLS = 80
PLAY_Y = 130  # the middle of the cell row
# Where the view names the note just played: left, top, width, height.
STATUS_LINE = (125, 106, 100, 12)
# What a key command redraws under the strip: the keys' labels, the pedal and modulation lines.
KEY_STATE = (0, 140, 345, 60)
ALL_PLANES = 0xFFFFFFFF
# The form's "auto" button (its template position in dialog units, in pixels of the template font).
AUTO_BUTTON = (149, 84)
# The tempo slider's groove near its left end: a click there gives the slider the keyboard, on
# which Home takes it to its fastest tempo and End to its slowest.
TEMPO_SLIDER = (186, 34)
CHORD_INTERVAL = 12

# The palette and the C-major scale below are transcribed independently of the program's tables.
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

# The C-major scale: colour index to note, entries 0..49.
C_MAJOR = [
    48, 50, 52, 53, 55, 57, 59, 60, 62, 64,
    60, 67, 65, 67, 69, 59, 60, 62, 64, 60,
    67, 65, 67, 69, 71, 72, 74, 76, 77, 79,
    81, 83, 84, 69, 59, 60, 62, 64, 60, 67,
    65, 67, 69, 71, 72, 74, 76, 77, 79, 81,
]


def colour_index(k, m, center=(CENTER_X, CENTER_Y), span=SPAN):
    """Python floats are IEEE doubles; each operation is rounded in the order written. The
    region is the reset one unless given."""
    cr = ((k - HALF) * span) / HALF + center[0]
    ci = ((m - HALF) * span) / HALF + center[1]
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


def start_cell_notes():
    """The start picture's cell notes: the column left of the data line through C major."""
    return [C_MAJOR[colour_index(DATA_COLUMN - 1, m)] for m in range(2 * HALF)]


def slice_peaks(path, slice_s, mixed=False):
    """A 16-bit WAV file's loudest sample (0..32768, over all channels) in each slice of about
    slice_s, and the slices' exact length in seconds (a whole number of frames). Mixed, the
    channels are first mixed down to one (their mean, rounded down)."""
    with wave.open(path) as audio:
        if audio.getsampwidth() != 2:
            fail("expected 16-bit samples from the recorder")
        rate, channels = audio.getframerate(), audio.getnchannels()
        samples = array.array("h", audio.readframes(audio.getnframes()))
    if mixed:
        samples = [total // channels for total in map(sum, zip(*(samples[c::channels] for c in range(channels))))]
        channels = 1
    frames = int(rate * slice_s)
    per_slice = frames * channels
    peaks = [max(map(abs, samples[i:i + per_slice])) for i in range(0, len(samples), per_slice)]
    return peaks, frames / rate


def fail(message, *details):
    for detail in details:
        print(detail)
    sys.exit(message)


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIPPED)


def test_environment(runtime, **settings):
    """This process's environment without the desktop's servers, with the runtime folder given
    (mode 700) and the settings."""
    env = {name: value for name, value in os.environ.items()
           if name not in DESKTOP_VARIABLES and not name.startswith(DESKTOP_VARIABLE_PREFIXES)}
    return dict(env, XDG_RUNTIME_DIR=runtime, **settings)


_serverless_runtime = None


def serverless_environment(**settings):
    """test_environment for runs that start no server (the program refused before any window):
    a runtime folder of their own, kept until this process ends."""
    global _serverless_runtime
    if _serverless_runtime is None:
        _serverless_runtime = tempfile.TemporaryDirectory()
    return test_environment(_serverless_runtime.name, **settings)


def start_xvfb():
    """An X server of the test's own, on a display number drawn from a wide range so parallel
    tests rarely meet; a number in use makes the server end at once, and another is drawn. No
    reset when the last client goes: xdotool's connections come and go, and a connection made
    during a reset is refused."""
    for _ in range(XVFB_ATTEMPTS):
        number = random.randrange(*XVFB_DISPLAYS)
        read_fd, write_fd = os.pipe()
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-displayfd", str(write_fd), "-screen", "0",
                                   "%dx%dx24" % SCREEN, "-nolisten", "tcp", "-noreset"],
                                  pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            ready = pipe.readline().strip()
        if ready:
            return server, ":" + ready
        server.wait()
    sys.exit("Xvfb did not start")


def screen_ppm(env, window="root"):
    """The root window, or another, as a binary PPM file's bytes."""
    return subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=env, check=True,
                          capture_output=True).stdout


def ppm_pixels(data):
    """A binary PPM file's width and its pixels as RGB bytes."""
    fields = data.split(maxsplit=4)
    return int(fields[1]), fields[4]


class Screenshot:
    """The root window's pixels as RGB bytes; or, where the root cannot be read (Mutter's
    Xwayland), one window's, at their places on the screen."""

    def __init__(self, env, window=None):
        self.left = self.top = 0
        if window is not None:
            info = subprocess.run(["xwininfo", "-id", window], env=env, check=True, capture_output=True,
                                  text=True).stdout
            values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
            self.left, self.top = int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])
        self.width, self.pixels = ppm_pixels(screen_ppm(env, window or "root"))

    def rgb(self, x, y):
        return self.row(x, y, 1)

    def row(self, x, y, count):
        x, y = x - self.left, y - self.top
        if x < 0 or y < 0 or x + count > self.width:
            return b""
        at = (y * self.width + x) * 3
        return self.pixels[at:at + 3 * count]


def wait_for(observe, within_s=WINDOW_WAIT_S):
    """Looks every POLL_S until what observe() returns is true or within_s has passed, and returns
    its last answer for the caller to check: a test waits for what it can see, not for a time."""
    deadline = time.monotonic() + within_s
    while True:
        seen = observe()
        if seen or time.monotonic() >= deadline:
            return seen
        time.sleep(POLL_S)


def wait_or_fail(observe, what, within_s=WINDOW_WAIT_S):
    """wait_for, failing with what did not happen; returns what observe() saw."""
    seen = wait_for(observe, within_s)
    if not seen:
        fail(what)
    return seen


def wait_settled(observe, what, before=None, still_s=0.3):
    """Waits until what observe() returns is no longer before and two looks still_s apart agree:
    nothing is being drawn any more. Returns it; fails with what did not settle."""
    deadline = time.monotonic() + WINDOW_WAIT_S
    previous = None
    while time.monotonic() < deadline:
        seen = observe()
        if seen != before and seen == previous:
            return seen
        previous = seen if seen != before else None
        time.sleep(still_s if previous is not None else POLL_S)
    fail(what)


def wait_until(ready, what):
    deadline = time.monotonic() + DESKTOP_WAIT_S
    while time.monotonic() < deadline:
        if ready():
            return
        time.sleep(0.1)
    sys.exit(what + " did not start")


OPENBOX_CONFIG = "/etc/xdg/openbox/rc.xml"
TITLE_FONT_SIZE = re.compile(r'(<font place="(?:Active|Inactive)Window">.*?<size>)\d+(</size>)', re.DOTALL)


def start_window_manager(env, title_font_pt=None):
    """Openbox on the session's display, ready once it has claimed the root window; with
    title_font_pt, its own configuration with title fonts that big (tall title bars)."""
    command = ["openbox", "--sm-disable"]
    if title_font_pt is not None:
        with open(OPENBOX_CONFIG) as rc:
            text = TITLE_FONT_SIZE.sub(r"\g<1>%d\g<2>" % title_font_pt, rc.read())
        config = os.path.join(env["HOME"], "openbox-rc.xml")
        with open(config, "w") as rc:
            rc.write(text)
        command += ["--config-file", config]
    manager = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: b"window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True).stdout,
        "the window manager")
    return manager


# The sound server the sessions' sound runs on, unless a test names one: PulseAudio, or PipeWire
# with its PulseAudio service.
SOUND_SERVER_VARIABLE = "TOVARIN_TEST_SOUND_SERVER"
SOUND_SERVERS = ("pulseaudio", "pipewire")
SOUND_SERVER_GONE = "tovarin: the sound server went away; the notes are silent until it is back"


class SoundServer:
    """A sound server of the session's own, in its runtime folder, with one null sink as the
    default: PulseAudio (as root it warns and runs), or PipeWire with its PulseAudio service and
    WirePlumber, on a D-Bus session bus of their own (WirePlumber wants one; PulseAudio claims a
    name there that only one server on a bus can own). It can be killed and started again, as a
    user's sound service restarts."""

    def __init__(self, env, kind):
        if kind not in SOUND_SERVERS:
            fail("no such sound server: %s" % kind)
        self.kind = kind
        self._env = env
        self._processes = []
        read_fd, write_fd = os.pipe()
        self._bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_fd],
                                     env=env, pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            env["DBUS_SESSION_BUS_ADDRESS"] = pipe.readline().strip()

    @property
    def pid(self):
        """The process that serves the program's stream."""
        return self._processes[-1].pid

    def start(self):
        quiet = dict(env=self._env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.kind == "pulseaudio":
            self._processes = [subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                                 "--load=module-null-sink sink_name=" + NULL_SINK,
                                                 "--load=module-native-protocol-unix"], **quiet)]
        else:
            # Its clients end at once when they find no PipeWire to join, which a busy machine
            # shows: they start once its socket is there, and one that ended is started again.
            self._processes = [subprocess.Popen(["pipewire"], **quiet)]
            socket = os.path.join(self._env["XDG_RUNTIME_DIR"], "pipewire-0")
            wait_until(lambda: os.path.exists(socket), "PipeWire")
            self._processes += [subprocess.Popen([name], **quiet) for name in ("wireplumber", "pipewire-pulse")]
        wait_until(lambda: self._clients_running(quiet) and self.pactl("info").returncode == 0, "the sound server")
        if self.kind == "pipewire":
            wait_until(self._null_sink_made, "the null sink")

    def _clients_running(self, quiet):
        """Starts again a PipeWire client that ended; true once none had to be."""
        ended = [at for at, process in enumerate(self._processes[1:], 1) if process.poll() is not None]
        for at in ended:
            self._processes[at] = subprocess.Popen(self._processes[at].args, **quiet)
        return not ended

    def _null_sink_made(self):
        """Asks PipeWire's PulseAudio service for the null sink until it is there, the default."""
        sinks = [line.split("\t")[1] for line in self.pactl("list", "short", "sinks").stdout.splitlines()]
        if NULL_SINK not in sinks:
            self.pactl("load-module", "module-null-sink", "sink_name=" + NULL_SINK)
            return False
        return self.pactl("set-default-sink", NULL_SINK).returncode == 0

    def kill(self):
        """Ends the server at once, as a crash would."""
        for process in reversed(self._processes):
            process.kill()
            process.wait()
        self._processes = []  # the bus stays, as a desktop's does

    def _everything(self):
        """The servers, last started first, then their bus."""
        return list(reversed(self._processes)) + ([self._bus] if self._bus else [])

    def terminate(self):
        for process in self._everything():
            process.terminate()

    def wait(self):
        for process in self._everything():
            process.wait()
        self._processes = []
        self._bus = None

    def pactl(self, *args):
        return subprocess.run(["pactl", *args], env=self._env, capture_output=True, text=True)


def sound_server_kind(kind=None):
    """The one named, else the one the environment names, else PulseAudio where it is installed
    and PipeWire where it is not (the set-up leaves it out beside a desktop's PipeWire). A test
    of PulseAudio where it is not installed is skipped."""
    kind = kind or os.environ.get(SOUND_SERVER_VARIABLE)
    if shutil.which("pulseaudio") is None:
        if kind == "pulseaudio":
            skip("PulseAudio is not installed (the set-up leaves it out where it would remove the desktop's PipeWire)")
        return kind or "pipewire"
    return kind or SOUND_SERVERS[0]


def start_sound_server(env, kind=None):
    """The session's sound server, started: see sound_server_kind."""
    server = SoundServer(env, sound_server_kind(kind))
    try:
        server.start()
    except BaseException:
        server.terminate()
        server.wait()
        raise
    return server


class Session:
    """A fresh home and an X server of its own, with a window manager and a sound server when asked
    for; the program's output is shown if the test fails."""

    def __init__(self, window_manager=False, sound=False, title_font_pt=None):
        """sound: False, True for the default sound server, or the name of one."""
        self._want_window_manager = window_manager
        self._title_font_pt = title_font_pt
        self._want_sound = sound
        self._services = []

    def __enter__(self):
        self._home = tempfile.TemporaryDirectory()
        self.home = self._home.name
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        self.server, display = start_xvfb()
        self.env = test_environment(runtime, DISPLAY=display, HOME=self.home,
                                    XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                                    XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                                    XDG_CACHE_HOME=os.path.join(self.home, ".cache"), QT_QPA_PLATFORM="xcb")
        self.app = None
        # The window screenshots are taken of, where the root window cannot be read.
        self.captured_window = None
        self._log = None
        self._title_page_seen = False
        self.sound_server = None
        try:
            if self._want_sound:
                self.sound_server = start_sound_server(self.env, None if self._want_sound is True else self._want_sound)
                self._services.append(self.sound_server)
            if self._want_window_manager:
                self._services.append(start_window_manager(self.env, self._title_font_pt))
        except BaseException:
            self._stop_services()
            raise
        # Out of the way, so the program sees the pointer only where the test puts it.
        self.xdotool("mousemove", "0", "0")
        return self

    def __exit__(self, kind, value, traceback):
        try:
            if self.app is not None and self.app.poll() is None:
                self.app.kill()
                self.app.wait()
            if kind is not None and self._log is not None:
                self._log.seek(0)
                output = self._log.read().strip()
                if output:
                    print("the program said:\n" + output)
        finally:
            if self._log is not None:
                self._log.close()
            self._stop_services()
        return False

    def _stop_services(self):
        """The window manager and sound server, then the X server; the home goes last."""
        for service in reversed(self._services):
            service.terminate()
            service.wait()
        self._services = []
        self.server.terminate()
        self.server.wait()
        self._home.cleanup()

    def lose_display(self):
        """Kills the X server under the program, as a crash of the server or the end of a remote
        session does."""
        self.server.kill()
        self.server.wait()

    def record_sink(self, path):
        """Starts recording what the null sink plays (its monitor) into a WAV file; terminate the
        returned process to finish the file."""
        return subprocess.Popen(["parecord", "-d", NULL_SINK + ".monitor", "--file-format=wav",
                                 "--latency-msec=%d" % RECORD_LATENCY_MS, path],
                                env=self.env, stderr=subprocess.DEVNULL)

    def path(self, name):
        return os.path.join(self.home, name)

    def launch(self, program, *args):
        self._log = tempfile.TemporaryFile(mode="w+")
        self.app = subprocess.Popen([program, *args], env=self.env, stdout=self._log, stderr=subprocess.STDOUT)
        return self.app

    def output(self):
        """What the program has written on stdout and stderr so far."""
        self._log.flush()
        self._log.seek(0)
        return self._log.read()

    def wait_until_said(self, line, within_s, what):
        """Waits until the program has written the line; fails with what it did not say."""
        deadline = time.monotonic() + within_s
        while line not in self.output():
            if time.monotonic() > deadline:
                fail("nothing said when " + what, self.output())
            time.sleep(0.1)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True, text=True).stdout

    def window(self, close_title_page=True):
        """The main window's id and (x, y, width, height), once it shows; by default after the
        title page that the first paint opens has been closed with Return. A message box that the
        first paint shows before it is left to the caller, who then closes the title page."""
        wid, geometry = self._main_window()
        if close_title_page and not self._title_page_seen:
            self._title_page_seen = True
            page = self.dialog(wid)[0]
            if self.captionless(page):
                self.close_dialog(page, "Return")
        return wid, geometry

    def close_title_page(self, main_wid):
        """Waits for the title page (a dialog without a caption) and closes it with Return."""
        deadline = time.monotonic() + WINDOW_WAIT_S
        while time.monotonic() < deadline:
            for wid in self.visible_windows():
                if wid != main_wid and self.captionless(wid):
                    self.close_dialog(wid, "Return")
                    return
            time.sleep(0.2)
        sys.exit("the title page did not appear")

    def captionless(self, wid):
        """Whether the window asks for no decorations at all (Motif hints: decorations flag set,
        none wanted)."""
        hints = self.xprop(wid, "_MOTIF_WM_HINTS")
        if "=" not in hints:
            return False
        flags, _, decorations = (int(v, 0) for v in hints.split("=", 1)[1].split(",")[:3])
        return bool(flags & MWM_HINTS_DECORATIONS) and decorations == 0

    def _main_window(self):
        """The main window's id and (x, y, width, height), once it shows."""
        deadline = time.monotonic() + WINDOW_WAIT_S
        while time.monotonic() < deadline:
            if self.app is not None and self.app.poll() is not None:
                sys.exit("the program ended with status %d before its window showed" % self.app.returncode)
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tovarin$"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                return found[0], self.client_geometry(found[0])
            time.sleep(0.2)
        sys.exit("the main window did not appear")

    def client_geometry(self, wid):
        """A window's client area on the screen, (x, y, width, height); xdotool's own answer is
        off under a window manager that reparents."""
        info = subprocess.run(["xwininfo", "-id", wid], env=self.env, check=True, capture_output=True,
                              text=True).stdout
        values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame_extents(self, wid):
        """The window manager's decorations around a window: (left, right, top, bottom)."""
        prop = self.xprop(wid, "_NET_FRAME_EXTENTS")
        if "=" not in prop:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in prop.split("=", 1)[1].split(","))

    def xprop(self, wid, name):
        return subprocess.run(["xprop", "-id", wid, name], env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def click_close_box(self, wid):
        """Clicks the window manager's close box, the last button of the title bar on the right."""
        x, y, width, _ = self.client_geometry(wid)
        _, right, top, _ = self.frame_extents(wid)
        self.xdotool("mousemove", str(x + width + right - top // 2), str(y - top // 2), "click", "1")

    def screenshot(self):
        return Screenshot(self.env, self.captured_window)

    def view_origin(self, window):
        """The view lies below the menu bar and the toolbar, whose height is the toolkit's: found
        where the strip's outline shows on the screen."""
        wx, wy, ww, wh = window
        black, white = bytes((0, 0, 0)), bytes((255, 255, 255))
        edge = black * (CELLS * CELL_WIDTH)
        deadline = time.monotonic() + WINDOW_WAIT_S
        while time.monotonic() < deadline:
            shot = self.screenshot()
            for y in range(wy, wy + wh - 1):
                for x in range(wx, wx + ww - CELLS * CELL_WIDTH):
                    if (shot.row(x, y, CELLS * CELL_WIDTH) == edge and shot.rgb(x, y + 1) == black
                            and shot.rgb(x + 1, y + 1) == white and shot.rgb(x + CELL_WIDTH - 1, y + 1) == black):
                        return x - STRIP_LEFT, y - STRIP_TOP
            time.sleep(0.3)
        sys.exit("the strip of cells was not drawn")

    def play_cell(self, origin, cell):
        x = origin[0] + STRIP_LEFT + CELL_WIDTH * cell + CELL_WIDTH // 2
        self.xdotool("mousemove", str(x), str(origin[1] + PLAY_Y))

    def view_pixels(self, origin, area):
        """The pixels of an area of the view (left, top, width, height), read straight from the X
        server."""
        left, top, width, height = area
        screen = xdisplay.Display(self.env["DISPLAY"])
        try:
            root = screen.screen().root
            return root.get_image(origin[0] + left, origin[1] + top, width, height, X.ZPixmap, ALL_PLANES).data
        finally:
            screen.close()

    def status_line(self, origin):
        return self.view_pixels(origin, STATUS_LINE)

    def key_command(self, origin, key):
        """Presses a key command and waits until the view has redrawn what it changes under the
        strip: it has been handled."""
        before = self.view_pixels(origin, KEY_STATE)
        self.xdotool("key", key)
        wait_or_fail(lambda: self.view_pixels(origin, KEY_STATE) != before, "the key %s changed nothing" % key)

    def focused(self):
        """The window that has the keyboard."""
        return self.xdotool("getwindowfocus").strip()

    def play_cell_shown(self, origin, cell):
        """Plays the cell and waits until the status line has changed to name it (it must name
        another now): its note has been sent, and the next move cannot be merged with this one."""
        before = self.status_line(origin)
        self.play_cell(origin, cell)
        wait_or_fail(lambda: self.status_line(origin) != before, "the status line did not name cell %d" % (cell + 1))

    def play_cells(self, origin, cells, step_s=None):
        """Plays the cells in turn, each once the status line names the one before; or at a pace of
        step_s, as a sweep does, quicker than the notes can follow."""
        for cell in cells:
            if step_s is None:
                self.play_cell_shown(origin, cell)
            else:
                self.play_cell(origin, cell)
                time.sleep(step_s)

    def dialog(self, main_wid):
        """The id and client area of the program's open dialog (its visible window other than the
        main one), once it shows."""
        deadline = time.monotonic() + WINDOW_WAIT_S
        while time.monotonic() < deadline:
            for wid in self.visible_windows():
                if wid != main_wid:
                    return wid, self.client_geometry(wid)
            time.sleep(0.2)
        sys.exit("no dialog appeared")

    def close_dialog(self, wid, key):
        """Clicks into the dialog's top left corner, presses the key and waits until it has gone."""
        x, y, _, _ = self.client_geometry(wid)
        self.xdotool("mousemove", str(x + 2), str(y + 2), "click", "1")
        self.xdotool("key", key)
        self.wait_closed(wid)

    def wait_closed(self, wid):
        deadline = time.monotonic() + WINDOW_WAIT_S
        while time.monotonic() < deadline:
            if wid not in self.visible_windows():
                return
            time.sleep(0.1)
        sys.exit("the dialog did not close")

    def visible_windows(self):
        """The program's windows on the screen."""
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                              env=self.env, capture_output=True, text=True).stdout.split()


def main():
    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as runtime:
            status = subprocess.run(sys.argv[1:], env=test_environment(runtime, DISPLAY=display)).returncode
    finally:
        server.terminate()
        server.wait()
    sys.exit(status)


if __name__ == "__main__":
    main()
