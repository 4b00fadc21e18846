#!/usr/bin/env bash
# Builds, then measures the real program on a desktop of its own (Xvfb, Openbox, PulseAudio on a
# null sink, a JACK server on a dummy device) and prints a table: start-up, memory, idle CPU per
# audio driver, X requests, audio timing, peak level.
# usage: scripts/bench-desktop.sh [RUNS [PERFORMANCE_RUNS]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
bash scripts/build.sh >/dev/null
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
# Debian's own python3: it is the one that sees python3-mido and python3-xlib.
/usr/bin/python3 bench/desktop_bench.py build/app/tovarin build/bench/bare_window "$@"
echo
echo "In-process figures (Qt offscreen, FluidSynth without audio):"
build/bench/tovarin_bench --benchmark_filter='BM_Sampling|BM_ComputeMandelbrot|BM_FullRepaintAgainstSampling|BM_LoadSoundFont' \
  2>/dev/null
