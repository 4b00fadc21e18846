#!/usr/bin/env bash
# Builds the program (nothing else) and starts it; arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  echo "Configuring the build in build/ ..."
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
echo "Building the program in build/ (the first time takes a minute or two) ..."
cmake --build build --target tovarin
# Qt wants a private runtime folder; a bare session (ssh, su) may have none.
status=0
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_dir=$(mktemp -d)
  chmod 700 "$runtime_dir"
  trap 'rm -rf "$runtime_dir"' EXIT
  export XDG_RUNTIME_DIR="$runtime_dir"
fi
build/app/tovarin "$@" || status=$?
exit "$status"
