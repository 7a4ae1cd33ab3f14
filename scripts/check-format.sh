#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the project's C++ files are formatted as .clang-format says
# (almacore/ follows its own .clang-format), and names every file that is
# not; exits 1 then.
#
#   scripts/check-format.sh          # check (clang-format --dry-run --Werror)
#   scripts/check-format.sh --fix    # rewrite the files that differ
#   scripts/check-format.sh [--fix] FILE...   # only these files
#
# Needs clang-format 14 (Debian 12's package clang-format); another version
# may format a few lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [[ "${1:-}" == --fix ]]; then fix=1; shift; fi
if ! command -v clang-format >/dev/null; then
  echo "check-format.sh: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi

files=("$@")
if ((${#files[@]} == 0)); then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c' '*.hpp')
fi
((${#files[@]} > 0)) || exit 0

if ((fix)); then
  clang-format -i --style=file -- "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror --style=file -- "${files[@]}" 2>/dev/null; then
  # Name the files once each rather than every line.
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror --style=file -- "$f" >/dev/null 2>&1 || echo "not formatted: $f"
  done
  echo "check-format.sh: run scripts/check-format.sh --fix" >&2
  exit 1
fi
