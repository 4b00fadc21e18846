#!/usr/bin/python3
"""The performance without a window, measured in one run against its goals, as min / median / max:

- a whole automatic performance from exec to exit on one core, with --audio-file and --record,
  and with --record only, as a multiple of the music it renders (the WAV's length);
- its peak resident memory, against the window's peak just after its start (with the title page
  closed) in an X server of its own.

usage: perform_bench.py PROGRAM [RUNS]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "x11"))
from x11session import Session  # noqa: E402

SEED = "7"
ONE_CORE = {0}
SETTLE_S = 1.0  # after the window's first paint, before its peak is read
GOALS = (("with --audio-file and --record (x real time)", 100, "at least"),
         ("--record only (x real time)", 400, "at least"))
KIB_PER_MIB = 1024


def performed(program, folder, *outputs):
    """Wall time from exec to exit on one core, and the peak resident size in MiB."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(XDG_RUNTIME_DIR=folder, XDG_CONFIG_HOME=folder)
    start = time.monotonic()
    child = subprocess.Popen([program, "--perform", "--seed", SEED, *outputs], env=env, cwd=folder,
                             preexec_fn=lambda: os.sched_setaffinity(0, ONE_CORE), stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if status != 0:
        sys.exit("the performance failed: status %d" % status)
    return wall, usage.ru_maxrss / KIB_PER_MIB


def window_peak_mib(program, folder):
    with Session() as desktop:
        desktop.launch(program, "--audio-file", os.path.join(folder, "window.wav"))
        desktop.window()
        time.sleep(SETTLE_S)
        with open("/proc/%d/status" % desktop.app.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / KIB_PER_MIB
    sys.exit("no peak of the window")


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    figures = {}
    with tempfile.TemporaryDirectory() as folder:
        os.chmod(folder, 0o700)
        wav, mid = os.path.join(folder, "piece.wav"), os.path.join(folder, "piece.mid")
        for _ in range(runs):
            full, full_peak = performed(program, folder, "--audio-file", wav, "--record", mid)
            with wave.open(wav) as w:
                music = w.getnframes() / w.getframerate()
            alone, alone_peak = performed(program, folder, "--record", mid)
            figures.setdefault("music rendered (s)", []).append(music)
            figures.setdefault("with --audio-file and --record, exec to exit (s)", []).append(full)
            figures.setdefault(GOALS[0][0], []).append(music / full)
            figures.setdefault("--record only, exec to exit (s)", []).append(alone)
            figures.setdefault(GOALS[1][0], []).append(music / alone)
            figures.setdefault("peak memory with --audio-file and --record (MiB)", []).append(full_peak)
            figures.setdefault("peak memory with --record only (MiB)", []).append(alone_peak)
        figures["peak memory of the window at start (MiB)"] = [window_peak_mib(program, folder)]
    width = max(len(name) for name in figures)
    print("%-*s  %9s %9s %9s" % (width, "figure", "min", "median", "max"))
    for name, values in figures.items():
        print("%-*s  %9.3f %9.3f %9.3f" % (width, name, min(values), statistics.median(values), max(values)))
    for name, goal, kind in GOALS:
        print("goal: %s %s %d: median %.0f" % (name, kind, goal, statistics.median(figures[name])))
    print("goal: peak memory no more than the window's at start: %.1f MiB against %.1f MiB" %
          (max(figures["peak memory with --audio-file and --record (MiB)"]),
           figures["peak memory of the window at start (MiB)"][0]))


if __name__ == "__main__":
    main()
