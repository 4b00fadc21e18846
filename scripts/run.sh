#!/usr/bin/env bash
# Builds the program (nothing else) and starts it; arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Building the program in build/ (the first time takes a minute or two) ..."
bash scripts/build.sh --target tovarin
# Qt wants a private runtime folder; a bare session (ssh, su) may have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime_dir=$(mktemp -d)
  chmod 700 "$runtime_dir"
  trap 'rm -rf "$runtime_dir"' EXIT
  export XDG_RUNTIME_DIR="$runtime_dir"
fi
build/app/tovarin "$@"
