#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a fresh Debian 12 machine lacks for Kirevan:
#
#   scripts/install-deps.sh run      what building and running need: compiler,
#                                    CMake, Ninja, Qt 6 and the GStreamer plugins
#   scripts/install-deps.sh package  the same, and what `cpack -G DEB` calls
#                                    (dpkg-shlibdeps, file)
#   scripts/install-deps.sh test     all of that, and the test tools:
#                                    GoogleTest, Benchmark, Xvfb, trayer,
#                                    openbox and xdotool (the desktop
#                                    journeys), sway with swaybar, XWayland
#                                    and grim (the Wayland journeys), a
#                                    PulseAudio server, D-Bus, the desktop-file
#                                    and AppStream validators, man, debootstrap,
#                                    Python with an iCalendar parser for the
#                                    calendar files, poppler's PDF tools to
#                                    read printed calendars back, hdate (the
#                                    yardstick of kirevan-cli's start-up)
#                                    (the default)
#
# The test tools stay off a user's desktop: a PulseAudio server beside a
# desktop that runs PipeWire fights it for the sound socket.
# Idempotent: does nothing (and prints nothing) when every package is present.
set -euo pipefail

# libqt6svg6: Qt's plugins for the desktop theme's SVG icons (the dialogs'
# buttons); nothing builds against Qt SVG.
# qt6-translations-l10n: Qt's own buttons and dialogs in the user's language.
# libxcb1-dev: the tray icon asks the X server whether a tray is there.
# qt6-wayland: Qt's Wayland platform, the fallback on a Wayland session
# without XWayland.
# qtkeychain-qt6-dev: the desktop's secret store (the online calendar's password).
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config binutils
  qt6-base-dev qt6-multimedia-dev libqt6svg6 qt6-translations-l10n libxcb1-dev qt6-wayland
  qtkeychain-qt6-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
)
# CPack's Debian generator finds the libraries' packages with dpkg-shlibdeps
# and refuses to run without `file`, which a minimal Debian 12 lacks.
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  pulseaudio pulseaudio-utils
  xvfb trayer x11-utils openbox xdotool python3 python3-icalendar dbus
  sway xwayland grim
  desktop-file-utils appstream man-db
  debootstrap poppler-utils
  hdate
  clang-format  # scripts/check-format.sh
  at-spi2-core python3-pyatspi  # the accessibility test reads the windows as a screen reader does
  radicale      # the CalDAV server the online calendar's tests start on 127.0.0.1
  gnome-keyring # a real secret store on the secret store's test bus
)

case "${1:-test}" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  package) PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [run|package|test]" >&2; exit 2 ;;
esac
# Optional extras for looking at the running program (screenshots, clicks).
if [[ "${KIREVAN_DEV_TOOLS:-0}" == 1 ]]; then
  PACKAGES+=(imagemagick xdotool gstreamer1.0-tools)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
