#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the calendar export's expected pages (kirevan/tests/data/calendar/
# and its manifest.tsv) again from the independent Python rendering in
# tools/calendar_reference/, after the page was changed on purpose, and
# checks that the rendering still passes its own tests. The C++ export is
# then compared with these pages by kirevan_process_tests
# (ExportReference*).
#
#   scripts/update-calendar-pages.sh [BUILD_FOLDER]
#
# The rendering calls the real almanac library; only that target is built,
# in BUILD_FOLDER (default: build when it is configured, else build-r).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-}
if [[ -z "$build" ]]; then
  if [[ -f build/CMakeCache.txt ]]; then build=build; else build=build-r; fi
fi
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DKIREVAN_BUILD_GUI=OFF -DKIREVAN_BUILD_TESTS=OFF >/dev/null
fi
nice cmake --build "$build" --target almacore
library=$(realpath "$build/bin/libalmacore.so")

python3 tools/calendar_reference/make_fixtures.py --lib "$library"
(cd tools/calendar_reference && KIREVAN_ALMACORE="$library" python3 -m unittest -q test_calendar_ref)
git status --short -- kirevan/tests/data/calendar
