#!/usr/bin/python3
"""The real program on a desktop of its own (Xvfb, Openbox, PulseAudio on a null sink), measured
over several runs and printed as a table with min / median / max:

- start to the first complete paint, for each General MIDI SoundFont (started in turns, several
  times per run), and the ratio of their medians; and against a minimal Qt widget program that
  opens a window of the same size and paints it (BARE_WINDOW), started next to the program, the
  ratio taken pair by pair;
- resident memory after the start, and after each of the voice dialog's 40 voices has been picked
  through the dialog;
- CPU of the program and of the sound server while idle (no note for 5 s); and of the program
  through each other audio driver: FluidSynth's ALSA driver on an ALSA default device that leads
  to the sound server, and its JACK driver on a JACK server of the bench's own (a dummy device);
- X requests per second from the program while idle, and while playing with the pointer (each
  note comes after a blocking wait of one tempo step);
- CPU of a sweep over the strip at the fastest and the slowest tempo, by component: each of the
  program's threads (synthesis runs on the sound thread), the X server and the sound server;
- for one automatic performance per run: the onset jitter of its notes as heard on the sink's
  monitor, against the times in the program's own MIDI recording, and the stream's latency;
- the peak level on the sink's monitor of an automatic performance with every effect at 127
  (the effect dialog's sliders at their ends), whose closing chord is the loudest thing played.

usage: desktop_bench.py PROGRAM BARE_WINDOW [RUNS] [PERFORMANCE_RUNS]
"""
import hashlib
import math
import os
import statistics
import subprocess
import sys
import threading
import time

import mido
from Xlib import X, display
from Xlib.ext import record, res, xtest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "x11"))
from x11session import AUTO_BUTTON, CELL_WIDTH, CELLS, PLAY_Y, STRIP_LEFT, TEMPO_SLIDER, Session, slice_peaks  # noqa: E402
import dialogs  # noqa: E402
from sound_alsa import ASOUNDRC  # noqa: E402
from sound_jack import start_jack_server  # noqa: E402

SOUNDFONTS = [("FluidR3_GM", "/usr/share/sounds/sf2/FluidR3_GM.sf2"),
              ("TimGM6mb", "/usr/share/sounds/sf2/TimGM6mb.sf2")]
BARE_TITLE = "Bare window"
BARE_FIGURE = "start to first complete paint, bare Qt window (ms)"
BARE_RATIO = "start to first complete paint, FluidR3_GM / bare Qt window (ratio per pair)"
START_PAIRS = 4  # per run, each SoundFont started this often (once with the other figures), in turns
PAINT_SETTLE_S = 3.0  # the picture is taken as complete once it has not changed for this long
WINDOW_WAIT_S = 30.0
IDLE_BEFORE_S = 5.0  # no note for this long before idle is measured
IDLE_MEASURE_S = 5.0
PLAY_NOTES = 10
SWEEP_S = 8.0
SWEEP_MOVE_S = 0.01  # a move every 10 ms: there is always a move waiting at the fastest tempo
SWEEP_TEMPOS = (("fastest", "Home"), ("slowest", "End"))  # the tempo slider's keys
# The program's threads by name: the main thread bears the program's name.
THREAD_COMPONENTS = (("tovarin", "main thread: drawing, input, waits, MIDI messages"),
                     ("threaded-ml", "sound thread: synthesis and the stream"),
                     ("QXcbEventQueue", "Qt's X event reader"))
PLAY_PAUSE_S = 0.4  # over the default tempo step of 160 ms
FIRST_CELL = 20
VOICES = 40  # the voice dialog's grid: 4 columns of 10
VOICE_ROWS = 10
DIALOG_PAINTED_S = 0.2  # a cell is found by the dialog's first paint
PERFORMANCE_S = 48.0  # about forty seconds, and the closing cadence
PERFORMANCE_START_S = 2.0
RECORDER_START_S = 1.0  # the monitor's recording runs before the performance starts
PERFORMANCE_COUNT_S = 10.0  # X requests are counted this long while it plays
MIN_PERFORMANCE_NOTES = 20  # fewer, and there was no performance to measure
QUIET_GAP_S = 0.02  # a burst of requests starts after this long without any
BURST_S = 0.005  # and takes no longer: what comes later is asked for while waiting
ONSET_SEARCH_S = 0.04  # a heard onset is looked for this far either side of where it is expected
ENVELOPE_S = 0.001
ENVELOPE_WINDOW_S = 0.008
RISE_FROM_MS = 2  # an onset is a rise from this many milliseconds before it
RISE_TO_MS = 4  # to this many after it
ONSET_FOUND_S = 0.015  # a rise farther from the expected time is another note's
SMOOTHING_NOTES = 7  # the recording's clock against the monitor's, followed over this many notes
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
LOOKED_FOR_S = 0.005
# The other audio drivers measured at rest, after the sound server's stream.
IDLE_DRIVERS = ("alsa", "jack")
EFFECT_SLIDERS = 3  # reverb, modulation, chorus, one under the other
EFFECT_SLIDER_PITCH = 32  # 16 dialog units
FULL_SCALE = 32768.0


def stat_cpu_seconds(text):
    """User and system CPU seconds from the text of a stat file in /proc."""
    fields = text.rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        return stat_cpu_seconds(stat.read())


def thread_cpu_seconds(pid):
    """CPU seconds by thread name, threads of one name together."""
    seconds = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as stat:
                text = stat.read()
        except OSError:  # a thread that ended meanwhile
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        seconds[name] = seconds.get(name, 0.0) + stat_cpu_seconds(text)
    return seconds


def resident_mib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def find_window(dpy, name):
    def walk(window):
        try:
            if window.get_wm_name() == name:
                return window
            children = window.query_tree().children
        except Exception:  # a window that went meanwhile
            return None
        for child in children:
            found = walk(child)
            if found is not None:
                return found
        return None
    return walk(dpy.screen().root)


def first_complete_paint(dpy, started, app, title="Tovarin"):
    """Seconds from the start to the first time the window shows what it shows once it has settled."""
    deadline = time.monotonic() + WINDOW_WAIT_S
    window = None
    while window is None:
        if time.monotonic() > deadline or app.poll() is not None:
            sys.exit("the window %r did not appear" % title)
        window = find_window(dpy, title)
        if window is None:
            time.sleep(LOOKED_FOR_S)
    previous = None
    changed = time.monotonic()
    while time.monotonic() - changed < PAINT_SETTLE_S:
        try:
            geometry = window.get_geometry()
            data = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xffffffff).data
        except Exception:  # not yet mapped
            data = b""
        now = time.monotonic()
        picture = hashlib.sha1(data).digest()
        if picture != previous:
            previous, changed = picture, now
        if now > deadline:
            sys.exit("the window never settled")
        time.sleep(LOOKED_FOR_S)
    complete = changed
    return complete - started


class RequestCounter:
    """Counts the X requests of the given process's connections through the RECORD extension."""

    def __init__(self, name, pid):
        self._control = display.Display(name)
        self._data = display.Display(name)
        ids = self._control.res_query_client_ids([{"client": 0, "mask": res.LocalClientPIDMask}])
        self._bases = {i.spec.client for i in ids.ids if i.value and i.value[0] == pid}
        self.count = 0
        self.times = []  # when each request came
        self._context = self._control.record_create_context(0, [record.AllClients], [{
            # Extension requests by their own range: as core requests 128..255 they crash Xvfb.
            "core_requests": (0, 127), "core_replies": (0, 0), "ext_requests": (128, 255, 0, 255),
            "ext_replies": (0, 0, 0, 0), "delivered_events": (0, 0), "device_events": (0, 0),
            "errors": (0, 0), "client_started": False, "client_died": False}])
        self._control.sync()
        self._thread = threading.Thread(target=self._run)

    def _run(self):
        self._data.record_enable_context(self._context, self._intercepted)

    def _intercepted(self, reply):
        if reply.category != record.FromClient or reply.id_base not in self._bases:
            return
        data = reply.data
        at = 0
        while at + 4 <= len(data):  # the data may hold several requests, each with its length
            length = int.from_bytes(data[at + 2:at + 4], "little")
            if length == 0 and at + 8 <= len(data):  # a big request
                length = int.from_bytes(data[at + 4:at + 8], "little")
            self.count += 1
            self.times.append(time.monotonic())
            at += max(length, 1) * 4

    def inside_waits_per_second(self, seconds):
        """Requests that do not come with the burst that a note's drawing and pointer move make:
        more than BURST_S after the burst's first request (a burst starts after a quiet gap)."""
        inside = 0
        burst = None
        previous = None
        for t in self.times:
            if previous is None or t - previous >= QUIET_GAP_S:
                burst = t
            elif t - burst > BURST_S:
                inside += 1
            previous = t
        return inside / seconds

    def measure(self, seconds, during=None):
        """Requests per second over the period, while during() runs if given."""
        self.count = 0
        self._thread.start()
        time.sleep(0.2)
        before = self.count
        started = time.monotonic()
        if during is not None:
            during()
        remaining = seconds - (time.monotonic() - started)
        if remaining > 0:
            time.sleep(remaining)
        counted = self.count - before
        elapsed = time.monotonic() - started
        self.times = [t for t in self.times if t >= started]
        self._control.record_disable_context(self._context)
        self._control.flush()
        self._thread.join()
        self._control.record_free_context(self._context)
        self._control.sync()
        return counted / elapsed


def main_window(desktop):
    """The main window's id, as xdotool writes it."""
    return str(find_window(desktop.dpy, "Tovarin").id)


def view_origin(desktop):
    """The view's top-left on the screen, found as the tests find it: where the strip shows."""
    return desktop.view_origin(desktop.client_geometry(main_window(desktop)))


def play_notes(desktop, origin):
    for note in range(PLAY_NOTES):
        desktop.play_cell(origin, FIRST_CELL + note)
        time.sleep(PLAY_PAUSE_S)


def sweep(desktop, origin, seconds):
    """The pointer to and fro over the strip, a cell per move, through the XTEST extension: a
    process per move would cost more than what is measured."""
    y = origin[1] + PLAY_Y
    cell, step = 0, 1
    end_at = time.monotonic() + seconds
    while time.monotonic() < end_at:
        x = origin[0] + STRIP_LEFT + CELL_WIDTH * cell + CELL_WIDTH // 2
        xtest.fake_input(desktop.dpy, X.MotionNotify, x=x, y=y)
        desktop.dpy.flush()
        if not 0 <= cell + step < CELLS:
            step = -step
        cell += step
        time.sleep(SWEEP_MOVE_S)


def measure_sweeps(desktop, app, origin, figures):
    """CPU by component while sweeping, at each end of the tempo slider."""
    for tempo, key in SWEEP_TEMPOS:
        desktop.xdotool("mousemove", str(origin[0] + TEMPO_SLIDER[0]), str(origin[1] + TEMPO_SLIDER[1]),
                        "click", "1", "key", key)
        threads = thread_cpu_seconds(app.pid)
        server, sound = cpu_seconds(desktop.server.pid), cpu_seconds(desktop.sound_server.pid)
        started = time.monotonic()
        sweep(desktop, origin, SWEEP_S)
        elapsed = time.monotonic() - started
        after = thread_cpu_seconds(app.pid)
        share = lambda seconds: 100.0 * seconds / elapsed
        label = lambda component: "CPU of a sweep at the %s tempo, %s (%% of a core)" % (tempo, component)
        program = sum(after.values()) - sum(threads.values())
        figures.setdefault(label("program"), []).append(share(program))
        named = 0.0
        for name, component in THREAD_COMPONENTS:
            used = after.get(name, 0.0) - threads.get(name, 0.0)
            named += used
            figures.setdefault(label(component), []).append(share(used))
        figures.setdefault(label("its other threads"), []).append(
            share(max(0.0, program - named)))
        figures.setdefault(label("X server"), []).append(share(cpu_seconds(desktop.server.pid) - server))
        figures.setdefault(label("sound server"), []).append(share(cpu_seconds(desktop.sound_server.pid) - sound))


def pick_every_voice(desktop):
    """Picks the voice dialog's voices one after the other, as a user does: the toolbar button,
    the voice's cell, OK."""
    main = main_window(desktop)
    window = desktop.client_geometry(main)
    button = dialogs.toolbar_button(desktop, window, view_origin(desktop), "voice")
    for voice in range(VOICES):
        desktop.xdotool("mousemove", str(button[0]), str(button[1]), "click", "1")
        dialog, (x, y, _, _) = desktop.dialog(main)
        time.sleep(DIALOG_PAINTED_S)
        column, row = divmod(voice, VOICE_ROWS)
        for at in ((x + column * dialogs.VOICE_COLUMN_WIDTH + dialogs.VOICE_COLUMN_WIDTH // 2,
                    y + dialogs.VOICE_ROW_TOP + row * dialogs.VOICE_ROW_HEIGHT + dialogs.VOICE_ROW_HEIGHT // 2),
                   (x + dialogs.VOICE_OK[0], y + dialogs.VOICE_OK[1])):
            desktop.xdotool("mousemove", str(at[0]), str(at[1]), "click", "1")
        desktop.wait_closed(dialog)


def stream_latency_ms(env):
    """The program's stream: buffer and sink latency, as the server reports them while it plays."""
    listing = subprocess.run(["pactl", "list", "sink-inputs"], env=env, capture_output=True, text=True).stdout
    total = 0.0
    found = False
    for line in listing.splitlines():
        line = line.strip()
        if line.startswith("Buffer Latency:") or line.startswith("Sink Latency:"):
            total += float(line.split()[2]) / 1000.0
            found = True
    return total if found else None


def envelope(path):
    """The recording's loudness per millisecond, mixed down to mono: the peak of the last
    ENVELOPE_WINDOW_S, so that a low note's long period does not make it flicker."""
    peaks, _ = slice_peaks(path, ENVELOPE_S, mixed=True)
    span = int(ENVELOPE_WINDOW_S / ENVELOPE_S)
    return [max(peaks[max(0, i - span + 1):i + 1]) for i in range(len(peaks))]


def onset_jitter_ms(midi_path, wav_path):
    """Standard deviation (ms) of the heard onsets against the recording's note-on times, the
    two clocks matched note by note (the monitor's clock stops while the stream is suspended),
    with the number of notes measured and the number whose onset was not found near its time
    (a note lost in the sound of the one before)."""
    times = []
    now = 0.0
    for message in mido.MidiFile(midi_path):
        now += message.time
        if message.type == "note_on" and message.velocity > 0 and (not times or now - times[-1] > 0.002):
            times.append(now)
    peaks = envelope(wav_path)
    if len(times) < 2 or not peaks:
        return None, 0, 0
    loudest = max(peaks)
    first = next(i for i, p in enumerate(peaks) if p > loudest / 20)
    offsets = [first * ENVELOPE_S - times[0]]
    residuals = []
    search = int(ONSET_SEARCH_S / ENVELOPE_S)
    before, after = RISE_FROM_MS, RISE_TO_MS
    for t in times[1:]:
        offset = statistics.median(offsets[-SMOOTHING_NOTES:])
        expected = int(round((t + offset) / ENVELOPE_S))
        window = range(max(expected - search, before), min(expected + search, len(peaks) - after))
        if not window:
            continue
        # The onset is where the sound grows the most, relative to what sounded before.
        heard = max(window, key=lambda i: (peaks[i + after] + 1) / (peaks[i - before] + 1))
        residuals.append(heard * ENVELOPE_S - (t + offset))
        offsets.append(offset + residuals[-1])
    found = [r for r in residuals if abs(r) <= ONSET_FOUND_S]
    if len(found) < 2:
        return None, len(found), len(residuals) - len(found)
    return statistics.pstdev(found) * 1000.0, len(found), len(residuals) - len(found)


def launch(desktop, program, *args):
    """Starts the program with the pointer out of its way; returns it and when it was started."""
    desktop.xdotool("mousemove", "0", "0")
    started = time.monotonic()
    return desktop.launch(program, *args), started


def end(app):
    app.terminate()
    app.wait(timeout=10)


def start_figure(label):
    return "start to first complete paint, %s (ms)" % label


def measure_start(desktop, program, soundfont, label, figures):
    app, started = launch(desktop, program, "--soundfont", soundfont)
    figures.setdefault(start_figure(label), []).append(first_complete_paint(desktop.dpy, started, app) * 1000.0)
    return app


def measure_bare_start(desktop, bare, figures):
    app, started = launch(desktop, bare)
    figures.setdefault(BARE_FIGURE, []).append(first_complete_paint(desktop.dpy, started, app, BARE_TITLE) * 1000.0)
    end(app)


def run_starts(desktop, program, bare, figures):
    """The start alone, the SoundFonts in turns and in both orders: a start takes a tenth of a
    second and varies by tens of milliseconds, so one start per run would not tell them apart.
    The bare window starts right after each start with the first SoundFont, and the two make a pair."""
    for pair in range(START_PAIRS - 1):
        for label, soundfont in SOUNDFONTS[::-1] if pair % 2 == 0 else SOUNDFONTS:
            end(measure_start(desktop, program, soundfont, label, figures))
            if label == SOUNDFONTS[0][0]:
                measure_bare_start(desktop, bare, figures)
                figures.setdefault(BARE_RATIO, []).append(figures[start_figure(label)][-1] / figures[BARE_FIGURE][-1])


def run_once(desktop, program, bare, figures):
    run_starts(desktop, program, bare, figures)
    for label, soundfont in SOUNDFONTS:
        app = measure_start(desktop, program, soundfont, label, figures)
        figures.setdefault("resident memory after start, %s (MiB)" % label, []).append(resident_mib(app.pid))
        if label == SOUNDFONTS[0][0]:
            desktop.close_title_page(main_window(desktop))
            time.sleep(IDLE_BEFORE_S)
            program_cpu, server_cpu = cpu_seconds(app.pid), cpu_seconds(desktop.sound_server.pid)
            counter = RequestCounter(desktop.env["DISPLAY"], app.pid)
            measured = time.monotonic()
            idle_requests = counter.measure(IDLE_MEASURE_S)
            elapsed = time.monotonic() - measured
            figures.setdefault("idle CPU, program (% of a core)", []).append(
                100.0 * (cpu_seconds(app.pid) - program_cpu) / elapsed)
            figures.setdefault("idle CPU, sound server (% of a core)", []).append(
                100.0 * (cpu_seconds(desktop.sound_server.pid) - server_cpu) / elapsed)
            figures.setdefault("X requests per second, idle", []).append(idle_requests)
            origin = view_origin(desktop)
            counter = RequestCounter(desktop.env["DISPLAY"], app.pid)
            figures.setdefault("X requests per second, playing (a wait before each note)", []).append(
                counter.measure(PLAY_NOTES * PLAY_PAUSE_S, lambda: play_notes(desktop, origin)))
            pick_every_voice(desktop)
            figures.setdefault("resident memory after the 40 voices, %s (MiB)" % label, []).append(
                resident_mib(app.pid))
            measure_sweeps(desktop, app, origin, figures)
        end(app)


def idle_cpu_percent(desktop, app):
    """The program's CPU over IDLE_MEASURE_S, after the title page and IDLE_BEFORE_S without a note."""
    desktop.close_title_page(main_window(desktop))
    time.sleep(IDLE_BEFORE_S)
    before, measured = cpu_seconds(app.pid), time.monotonic()
    time.sleep(IDLE_MEASURE_S)
    return 100.0 * (cpu_seconds(app.pid) - before) / (time.monotonic() - measured)


def run_idle_drivers(desktop, program, figures):
    for driver in IDLE_DRIVERS:
        app, _ = launch(desktop, program, "--audio-driver", driver)
        first_complete_paint(desktop.dpy, time.monotonic(), app)
        figures.setdefault("idle CPU, program, --audio-driver %s (%% of a core)" % driver, []).append(
            idle_cpu_percent(desktop, app))
        end(app)


def every_effect_at_full(desktop, origin):
    """The effect dialog's sliders each sent to their end with the End key, and OK."""
    wid = main_window(desktop)
    window = desktop.client_geometry(wid)
    dialogs.click(desktop, *dialogs.toolbar_button(desktop, window, origin, "effect"))
    dialog, (x, y, _, _) = desktop.dialog(wid)
    sx, sy, sw, sh = dialogs.REVERB_SLIDER
    for n in range(EFFECT_SLIDERS):
        dialogs.click(desktop, x + sx + sw // 2, y + sy + n * EFFECT_SLIDER_PITCH + sh // 2)
        desktop.xdotool("key", "End")
    dialogs.click(desktop, x + dialogs.EFFECT_OK[0], y + dialogs.EFFECT_OK[1])
    desktop.wait_closed(dialog)


def start_performance(desktop, program, name, prepare=None):
    """The program started with a take, its title page closed and prepare(desktop, origin) done if
    given, the monitor's recording started, then the automatic performance: the program, the
    recorder, and the take's and the recording's paths."""
    midi_path = desktop.path(name + ".mid")
    wav_path = desktop.path(name + ".wav")
    app, _ = launch(desktop, program, "--record", midi_path)
    first_complete_paint(desktop.dpy, time.monotonic(), app)
    desktop.close_title_page(main_window(desktop))
    origin = view_origin(desktop)
    if prepare:
        prepare(desktop, origin)
    recorder = desktop.record_sink(wav_path)
    time.sleep(RECORDER_START_S)
    desktop.xdotool("mousemove", str(origin[0] + AUTO_BUTTON[0]), str(origin[1] + AUTO_BUTTON[1]), "click", "1")
    return app, recorder, midi_path, wav_path


def run_loudest(desktop, program, figures):
    """An automatic performance with every effect at 127: its peak on the monitor, in dBFS; none
    when the recording shows the effects did not all reach 127."""
    app, recorder, midi_path, wav_path = start_performance(desktop, program, "loudest", every_effect_at_full)
    time.sleep(PERFORMANCE_S)
    recorder.terminate()
    recorder.wait()
    end(app)
    effects = {m.control: m.value for m in mido.MidiFile(midi_path)
               if m.type == "control_change" and m.control in (dialogs.REVERB, dialogs.MODULATION, dialogs.CHORUS)}
    if sorted(effects.values()) != [127] * EFFECT_SLIDERS:
        print("the effects did not all reach 127: %s" % effects)
        return
    peaks, _ = slice_peaks(wav_path, 1.0)
    figures.setdefault("peak level, automatic performance with every effect at 127 (dBFS)", []).append(
        20.0 * math.log10(max(max(peaks), 1) / FULL_SCALE))


def run_performance(desktop, program, figures):
    app, recorder, midi_path, wav_path = start_performance(desktop, program, "performance")
    deadline = time.monotonic() + PERFORMANCE_S
    time.sleep(PERFORMANCE_START_S)
    counter = RequestCounter(desktop.env["DISPLAY"], app.pid)
    requests = counter.measure(PERFORMANCE_COUNT_S)
    requests_inside_waits = counter.inside_waits_per_second(PERFORMANCE_COUNT_S)
    latencies = []
    while time.monotonic() < deadline:
        time.sleep(1.0)
        latency = stream_latency_ms(desktop.env)
        if latency is not None:
            latencies.append(latency)
    recorder.terminate()
    recorder.wait()
    end(app)
    jitter, notes, missed = onset_jitter_ms(midi_path, wav_path)
    if jitter is None or notes < MIN_PERFORMANCE_NOTES:
        return False
    figures.setdefault("X requests per second, during the automatic performance", []).append(requests)
    figures.setdefault("X requests per second, inside its waits (apart from each note's burst)", []).append(
        requests_inside_waits)
    figures.setdefault("onset jitter of the automatic performance, std dev (ms)", []).append(jitter)
    figures.setdefault("notes of the performance measured on the monitor", []).append(notes)
    figures.setdefault("notes whose onset was not found within 15 ms", []).append(missed)
    if latencies:
        figures.setdefault("output latency while notes play, max (ms)", []).append(max(latencies))
    return True


def main():
    program = os.path.abspath(sys.argv[1])
    bare = os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    performances = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    figures = {start_figure(label): [] for label, _ in SOUNDFONTS}
    with Session(window_manager=True, sound=True) as desktop:
        desktop.dpy = display.Display(desktop.env["DISPLAY"])  # the bench's own, for its window look-ups
        with open(desktop.path(".asoundrc"), "w") as config:
            config.write(ASOUNDRC)
        jack = start_jack_server(desktop.env)
        try:
            for _ in range(runs):
                run_once(desktop, program, bare, figures)
                run_idle_drivers(desktop, program, figures)
        finally:
            jack.terminate()
            jack.wait()
        for _ in range(performances):
            run_loudest(desktop, program, figures)
        # Each one, also after one that played too little.
        performed = [run_performance(desktop, program, figures) for _ in range(performances)]
    # The medians' ratio, as the goal is put.
    starts = [statistics.median(figures[start_figure(label)]) for label, _ in SOUNDFONTS]
    figures["start to first complete paint, %s / %s (ratio of medians)" % tuple(l for l, _ in SOUNDFONTS)] = [
        starts[0] / starts[1]]
    width = max(len(k) for k in figures)
    print("%-*s  %9s  %9s  %9s  %s" % (width, "figure", "min", "median", "max", "samples"))
    for name, values in figures.items():
        print("%-*s  %9.2f  %9.2f  %9.2f  %d" % (width, name, min(values), statistics.median(values),
                                                 max(values), len(values)))
    if not all(performed):
        print("%d of %d automatic performances played too few notes: their onset jitter was not measured"
              % (performed.count(False), len(performed)))


if __name__ == "__main__":
    main()
