#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kirevan-cli's start-up as a whole process: `kirevan-cli next` against
# `hdate -s` (Debian's hdate, a small console tool that also prints today's
# sunrise and sunset), run alternately in the same loop so both meet the same
# machine load. Prints the medians and their ratio; asserts nothing.
# Usage: kirevan/bench/cli_startup.sh [build/bin] [runs]
set -euo pipefail
bin=${1:-build/bin}
runs=${2:-200}
if ! command -v hdate >/dev/null; then
  echo "hdate is not installed (scripts/install-deps.sh test brings it)" >&2
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
cli=$bin/kirevan-cli
"$cli" next >/dev/null  # page caches warm for both
hdate -s >/dev/null

# Nanoseconds of one run of a command, output discarded.
elapsed() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $((end - start))
}
cli_times=()
hdate_times=()
for _ in $(seq "$runs"); do
  cli_times+=("$(elapsed "$cli" next)")
  hdate_times+=("$(elapsed hdate -s)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
cli_median=$(median "${cli_times[@]}")
hdate_median=$(median "${hdate_times[@]}")
awk -v c="$cli_median" -v h="$hdate_median" -v n="$runs" 'BEGIN {
  printf "kirevan-cli next: median %.2f ms; hdate -s: median %.2f ms; ratio %.2f (%d runs each)\n", c / 1e6, h / 1e6, c / h, n
}'
