#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need; with --tests, also
# those that only the tests and benchmarks need (servers, window manager, X tools, test
# libraries), which a user's machine should not get. Never removes a package. Quick no-op when
# all is there.
set -euo pipefail
cd "$(dirname "$0")"

lists=(packages-build.txt)
case "${1:-}" in
  "") ;;
  --tests) lists+=(packages-test.txt) ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

packages=()
for list in "${lists[@]}"; do
  while read -r p _; do
    [[ -n "$p" && "$p" != \#* ]] && packages+=("$p")
  done <"$list"
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# What installing the packages would remove, as apt's simulation lists it (it changes nothing).
removed_by() {
  { LC_ALL=C apt-get install --simulate --no-remove --no-install-recommends "$@" 2>/dev/null || true; } |
    sed -n '/^The following packages will be REMOVED:/,/^[^ ]/s/^ \+//p' | tr -d '*' | xargs
}

# Nothing is installed at the cost of a package the machine has: one that would remove any (the
# PulseAudio server beside a desktop's PipeWire) is left out, and said; the real installation is
# told to remove nothing too. This needs no root: a run where only such a package is missing
# asks for no password.
if [ -n "$(removed_by "${missing[@]}")" ]; then
  kept=()
  for p in "${missing[@]}"; do
    removed=$(removed_by "$p")
    if [ -n "$removed" ]; then
      echo "Not installing $p: it would remove $removed."
    else
      kept+=("$p")
    fi
  done
  missing=("${kept[@]}")
  [ ${#missing[@]} -eq 0 ] && exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
    echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
fi

# Another package manager (an unattended upgrade, a software centre) may hold the lock for a
# while: wait for it, saying so once, rather than fail a first run.
lock_wait_seconds=${TOVARIN_SETUP_LOCK_WAIT:-300}
lock_poll_seconds=5
apt_waiting_for_lock() {
  local waited=0 said="" log status
  log=$(mktemp)
  while true; do
    status=0
    # apt's own words, whatever the user's language, are what tells a held lock; sudo would drop
    # an exported variable.
    $sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$log" || status=$?
    if [ $status -eq 0 ] || ! grep -qE 'Could not get lock|is another process using it' "$log" ||
      grep -qE 'are you root|Permission denied' "$log"; then
      cat "$log" >&2
      rm -f "$log"
      return $status
    fi
    if [ "$waited" -ge "$lock_wait_seconds" ]; then
      cat "$log" >&2
      echo "error: another package manager still holds the lock after ${lock_wait_seconds} s" >&2
      rm -f "$log"
      return $status
    fi
    if [ -z "$said" ]; then
      echo "Another package manager is running; waiting up to ${lock_wait_seconds} s for it to finish ..."
      said=1
    fi
    sleep "$lock_poll_seconds"
    waited=$((waited + lock_poll_seconds))
  done
}

could_not_install() {
  echo "error: could not install: ${missing[*]}" >&2
  echo "Install them with your package manager and run this again." >&2
  exit 1
}

apt_waiting_for_lock update -qq || could_not_install

echo "Installing: ${missing[*]}"
apt_waiting_for_lock install -y -qq --no-install-recommends --no-remove "${missing[@]}" || could_not_install
