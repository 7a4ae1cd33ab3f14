#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from starting Kirevan to its tray icon being shown, over several runs.
# Needs a display with a notification area (see scripts/test.sh for a virtual
# one). Usage: kirevan/bench/startup_time.sh [build/bin] [runs]
set -euo pipefail
bin=${1:-build/bin}
runs=${2:-7}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
export KIREVAN_INSTANCE_NAME=kirevan-startup-bench KIREVAN_TRACE=1

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  coproc KIREVAN { exec "$bin/Kirevan" 2>/dev/null; }
  shown=0
  # The almanac library's progress dots come first on the same line.
  while IFS= read -r -t 60 line <&"${KIREVAN[0]}"; do
    if [[ $line == *"tray icon shown"* ]]; then shown=1; break; fi
  done
  if (( ! shown )); then
    kill "$KIREVAN_PID" 2>/dev/null || true
    echo "startup_time.sh: Kirevan did not show its tray icon within 60 s (is there a display?)" >&2
    exit 1
  fi
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  kill "$KIREVAN_PID"; wait "$KIREVAN_PID" 2>/dev/null || true
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to tray icon: median ${sorted[$((runs / 2))]} ms, min ${sorted[0]} ms, max ${sorted[-1]} ms over $runs runs"
