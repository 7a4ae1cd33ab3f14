#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One TAB of kirevan-cli's bash completion, as a shell runs it: the
# completion function for a site name ("--site Kath"), a zone name and an
# option, with the site names first read from the lists (cold) and then from
# the cache folder. Prints the medians in milliseconds; asserts nothing.
# Usage: kirevan/bench/cli_completion.sh [build/bin] [runs]
set -euo pipefail
bin=$(cd "${1:-build/bin}" && pwd)
runs=${2:-50}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
export PATH="$bin:$PATH"
# shellcheck source=/dev/null
source "$here/../../packaging/completion/kirevan-cli.bash"

# Microseconds of one completion, by bash's own clock.
tab() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  local start=${EPOCHREALTIME/./}
  _kirevan_cli
  echo $((${EPOCHREALTIME/./} - start))
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
measure() {
  local times=()
  for _ in $(seq "$runs"); do times+=("$(tab "$@")"); done
  median "${times[@]}"
}

cold=$(tab kirevan-cli sun --site Kath)
site=$(measure kirevan-cli sun --site Kath)
zone=$(measure kirevan-cli sun --zone Europe/B)
option=$(measure kirevan-cli sun --mo)
# The processor time of the same TABs (user and system, children of a
# subshell): less swayed than the wall clock by other work on the machine.
cpu_ms() {
  ( for _ in $(seq "$runs"); do COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _kirevan_cli; done; times ) |
    tail -n 1 | awk -v n="$runs" '{ split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.1f", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1e3 / n }'
}
site_cpu=$(cpu_ms kirevan-cli sun --site Kath)
zone_cpu=$(cpu_ms kirevan-cli sun --zone Europe/B)

awk -v c="$cold" -v s="$site" -v z="$zone" -v o="$option" -v n="$runs" 'BEGIN {
  printf "bash completion, one TAB: site name %.1f ms (%.1f ms before the cache), zone name %.1f ms, option %.1f ms (median of %d)\n", s / 1e3, c / 1e3, z / 1e3, o / 1e3, n
}'
echo "processor time per TAB: site name $site_cpu ms, zone name $zone_cpu ms"
