#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Kirevan with its tests and runs them all:
# once under AddressSanitizer and UndefinedBehaviorSanitizer, once as
# shipped. Tests that need a desktop get a virtual one (Xvfb with a tray
# host); sound goes to a silent PulseAudio sink.
#
# KIREVAN_PACKAGE_TEST=1 (CI sets it) adds the Debian package, installed
# into a clean Debian 12 root (scripts/package-test.sh): it downloads a base
# system and needs root, so a developer's run leaves it out unless asked.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh test

jobs=$(nproc)
build() { # folder, extra cmake arguments
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$XDG_RUNTIME_DIR/config"   # never the user's own settings
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$XDG_RUNTIME_DIR"; }
trap cleanup EXIT

# A silent sound server, so sound tests play for real.
printf 'load-module module-native-protocol-unix\nload-module module-null-sink sink_name=test_null\nset-default-sink test_null\n' \
  > "$XDG_RUNTIME_DIR/null.pa"
pulseaudio -n -F "$XDG_RUNTIME_DIR/null.pa" --daemonize=no --exit-idle-time=-1 >/dev/null 2>&1 &
pids+=($!)

# A virtual desktop with a notification area.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
trayer --edge top --align right --widthtype pixel --width 200 --heighttype pixel --height 32 \
  --transparent false --SetDockType true >/dev/null 2>&1 &
pids+=($!)

if [[ "${KIREVAN_SKIP_SANITIZERS:-0}" != 1 ]]; then
  build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKIREVAN_SANITIZE=ON
  # Qt and the font libraries keep caches until exit: leaks there are not ours.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE benchmark
fi

build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure -j"$jobs"
# The console program's start-up against hdate's, printed for the log.
kirevan/bench/cli_startup.sh build/bin 100 || true

# The independent references the C++ is compared with test themselves too.
(cd tools/almanac_reference && python3 -m unittest -q test_almanac_ref)
(cd tools/calendar_reference && python3 -m unittest -q test_calendar_ref)

if [[ "${KIREVAN_PACKAGE_TEST:-0}" == 1 ]]; then
  scripts/package-test.sh build
fi
