#!/usr/bin/env bash
# Installs what the tests need too, builds everything and runs every test; exits non-zero on any
# failure. Arguments go to ctest (-L quick, -R NAME, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
# A build folder first configured without the test libraries finds them now.
if [ -f build/build.ninja ]; then
  cmake build -DBUILD_TESTING=ON >/dev/null
fi
bash scripts/build.sh
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
