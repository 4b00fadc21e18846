#!/usr/bin/env bash
# Installs what is missing, then configures (once) and builds into build/; arguments go to the
# build (--target NAME, say).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build "$@"
