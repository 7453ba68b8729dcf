#!/usr/bin/env bash
# Installs what building and running the quiz needs (and, with --test, what its
# tests need) from Debian's or Ubuntu's own packages. Quiet and quick when
# everything is already there.
set -euo pipefail

build_and_run=(
  g++ make cmake qt6-base-dev libxcb1-dev
  fonts-liberation fonts-urw-base35 fontconfig
)
testing=(
  xvfb xauth xdotool metacity x11-utils imagemagick dbus
  desktop-file-utils binutils-mingw-w64-x86-64 python3
  wmctrl at-spi2-core python3-gi gir1.2-atspi-2.0
)
# The start-up benchmark's poller (bench/), on top of what --test brings.
benchmarking=(
  libx11-dev libxtst-dev
)

wanted=("${build_and_run[@]}")
[ "${1:-}" = "--test" ] && wanted+=("${testing[@]}")
[ "${1:-}" = "--bench" ] && wanted+=("${benchmarking[@]}")

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
# A cold font cache costs the first start half a second.
"${sudo[@]}" fc-cache >/dev/null 2>&1 || true
