#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes data/Lng/English.xml from the program's text tables (after a
# message or caption was added or changed) and lists, for every other file
# in data/Lng, the texts it does not translate yet.
#
#   scripts/update-language-files.sh           rewrite English.xml, list what is missing
#   scripts/update-language-files.sh --check   write nothing; exit 1 when English.xml
#                                              is not what the tables make (for CI)
#
# The tool is built in BUILD_DIR (default: build), configured there first
# when that folder has no build yet.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
mode=()
case "${1:-}" in
  "") ;;
  --check) mode=(--check) ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
nice cmake --build "$build" --target kirevan-language-files >/dev/null
exec "$build/bin/kirevan-language-files" "${mode[@]}" "$root/data/Lng"
