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

# Microseconds of one run of a command, output discarded; bash's own clock,
# so no clock program's start is counted.
elapsed() {
  local start=${EPOCHREALTIME/./} end
  "$@" >/dev/null 2>&1
  end=${EPOCHREALTIME/./}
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

# The processor time of the same runs (user and system, children of a
# subshell): less swayed than the wall clock by other work on the machine.
cpu_seconds() {
  ( for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done; times ) | tail -n 1 |
    awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/); print u[1] * 60 + u[2] + s[1] * 60 + s[2] }'
}
cli_cpu=$(cpu_seconds "$cli" next)
hdate_cpu=$(cpu_seconds hdate -s)

awk -v c="$cli_median" -v h="$hdate_median" -v cc="$cli_cpu" -v hc="$hdate_cpu" -v n="$runs" 'BEGIN {
  printf "kirevan-cli next: median %.2f ms; hdate -s: median %.2f ms; ratio %.2f (%d runs each)\n", c / 1e3, h / 1e3, c / h, n
  if (hc > 0) printf "processor time per run: kirevan-cli next %.2f ms; hdate -s %.2f ms; ratio %.2f\n", cc * 1e3 / n, hc * 1e3 / n, cc / hc
}'
