#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Kirevan with its tests and runs them all:
# once under AddressSanitizer and UndefinedBehaviorSanitizer, once as
# shipped. Tests that need a desktop get a virtual one
# (scripts/virtual-desktop.sh: Xvfb with a tray host, a silent PulseAudio).
#
# With arguments, it builds once (as shipped, in build/) and passes them to
# ctest, so only the tests they choose run:
#
#   scripts/test.sh -R Calendar          # every test whose name matches
#   scripts/test.sh -R 'CalpostTest\.'   # one test suite
#   scripts/test.sh -L desktop           # a label: desktop, soak, install, benchmark
#
# KIREVAN_PACKAGE_TEST=1 (CI sets it) adds the Debian package, installed
# into a clean Debian 12 root (scripts/package-test.sh): it downloads a base
# system and needs root, so a developer's run leaves it out unless asked.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

jobs=$(nproc)
build() { # folder, extra cmake arguments
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
}

source scripts/virtual-desktop.sh
trap virtual_desktop_stop EXIT
virtual_desktop_start

if (($# > 0)); then
  build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  ctest --test-dir build --output-on-failure -j"$jobs" "$@"
  exit
fi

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
# One TAB of the shell completion, printed for the log.
kirevan/bench/cli_completion.sh build/bin 50 || true

# The independent references the C++ is compared with test themselves too.
(cd tools/almanac_reference && python3 -m unittest -q test_almanac_ref)
(cd tools/calendar_reference && python3 -m unittest -q test_calendar_ref)

if [[ "${KIREVAN_PACKAGE_TEST:-0}" == 1 ]]; then
  scripts/package-test.sh build
fi
