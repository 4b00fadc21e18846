#!/usr/bin/env bash
# Builds the program with AddressSanitizer and UBSan into build-soak/ and drives it with random
# user input for SECONDS (default 120) under a window manager and a sound server.
# usage: scripts/soak.sh [SECONDS] [SEED]     SOAK_JOBS sets the build's parallelism (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
seed=${2:-}
bash scripts/setup.sh --tests
# The vptr check is left out: it needs RTTI of every library's classes and finds nothing here.
# Fortified functions would bypass the address checks, so the hardening flags stay off.
sanitize="-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer"
if [ ! -f build-soak/build.ninja ]; then
  cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
fi
cmake build-soak -DTOVARIN_HARDENING=OFF >/dev/null
cmake --build build-soak --target tovarin -j "${SOAK_JOBS:-4}"
exec /usr/bin/python3 tests/x11/soak.py build-soak/app/tovarin "$seconds" ${seed:+"$seed"}
