#!/usr/bin/env bash
# Installs every Debian package the project needs. Quick no-op when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libfluidsynth-dev libsndfile1-dev fluid-soundfont-gm timgm6mb-soundfont
  librtmidi-dev libasound2-dev libx11-dev libxi-dev libpulse-dev
  fonts-ipafont-gothic locales
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick sox python3-mido python3-xlib x11-utils
  openbox pulseaudio pulseaudio-utils
  help2man desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
    echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get update -qq || ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "error: could not install: ${missing[*]}" >&2
  echo "Install them with your package manager and run this again." >&2
  exit 1
fi
