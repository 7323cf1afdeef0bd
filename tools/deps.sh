#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, skipping
# those already present. With --packaging also the tools that build and check
# the Debian package; with --fuzz the compiler and runtime of the fuzz targets;
# with --sound PulseAudio, for the sound test's private sound server (the test
# is skipped without it); with --a11y an X server, a D-Bus session, the
# accessibility bus and its Python client, for the test that listens to the
# game as a screen reader does (skipped without them).
set -euo pipefail
packages=(
  cmake ninja-build g++ ccache
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-qpa-plugins libgl1-mesa-dev
  qt6-speech-dev qt6-declarative-dev libsdl2-dev
  libpulse-dev pkg-config
  fonts-ipaexfont fonts-noto-cjk
  qt6-translations-l10n
)
case "${1:-}" in
  --packaging) packages+=(dpkg-dev file lintian desktop-file-utils appstream) ;;
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  --a11y) packages+=(xvfb xdotool dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0) ;;
  --sound)
    # Not beside PipeWire's own server, which the package would replace.
    dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed" || packages+=(pulseaudio) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
