#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the program's sounds from nothing but sine tones, with sox: soft
# bells and a quiet drone, mono 22.05 kHz, 16 bit. Writes into data/ (or the
# folder given). Needs sox (apt-get install sox); the results are committed,
# so building and testing do not.
set -euo pipefail
out=${1:-"$(dirname "$0")/../data"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=22050

# A tone that starts at once and dies away over its whole length.
tone() { # seconds freq volume -> file name
  local f="$(mktemp -p "$work" tXXXXXX.wav)"
  sox -q -n -r $rate -c 1 -b 16 "$f" synth "$1" sine "$2" vol "$3" fade l 0.004 "$1" "$(echo "$1-0.005" | bc -l)"
  echo "$f"
}

# A bell: an inharmonic set of partials, the high ones dying away first.
bell() { # freq seconds -> file name
  local freq=$1 len=$2 f="$(mktemp -p "$work" bXXXXXX.wav)"
  sox -q -m \
    "$(tone "$len" "$freq" 1.0)" \
    "$(tone "$(echo "$len*0.7" | bc -l)" "$(echo "$freq*2.0" | bc -l)" 0.45)" \
    "$(tone "$(echo "$len*0.5" | bc -l)" "$(echo "$freq*2.76" | bc -l)" 0.30)" \
    "$(tone "$(echo "$len*0.25" | bc -l)" "$(echo "$freq*5.4" | bc -l)" 0.12)" \
    "$f"
  echo "$f"
}

# Several sounds, each starting at its offset (seconds): "offset file" pairs.
at() { # out pairs...
  local target=$1; shift
  local parts=()
  while (($#)); do
    local p="$(mktemp -p "$work" pXXXXXX.wav)"
    sox -q "$2" "$p" pad "$1" 0
    parts+=("$p"); shift 2
  done
  if ((${#parts[@]} == 1)); then cp "${parts[0]}" "$target"; else sox -q -m "${parts[@]}" "$target"; fi
}

# A low, slowly breathing drone on a root and its fifth.
drone() { # root seconds -> file name
  local root=$1 len=$2 f="$(mktemp -p "$work" dXXXXXX.wav)"
  sox -q -n -r $rate -c 1 -b 16 "$f" synth "$len" sine "$root" sine "$(echo "$root*1.5" | bc -l)" \
    sine "$(echo "$root*2" | bc -l)" remix 1-3 tremolo 0.25 30 fade h 1.5 "$len" 2.5 vol 0.5
  echo "$f"
}

finish() { # file name: level it and store it
  sox -q "$1" -r $rate -c 1 -b 16 "$out/$2" gain -n -3
}

# Countdown beep: one short, soft tone.
finish "$(tone 0.22 880 1.0)" beep.wav
# Countdown chime: one small bell.
finish "$(bell 1318.5 1.1)" chimes.wav
# Reminder: two bells, a fourth apart.
at "$work/reminder.wav" 0 "$(bell 784 1.6)" 0.45 "$(bell 1046.5 2.2)"
finish "$work/reminder.wav" kirevan.wav
# Sunrise: a drone, and bells rising through the major triad.
at "$work/sunrise.wav" 0 "$(drone 130.8 14)" \
  0.5 "$(bell 523.25 3)" 2.5 "$(bell 659.25 3)" 4.5 "$(bell 784 3)" 6.5 "$(bell 1046.5 4)" \
  9.5 "$(bell 784 3)" 10.5 "$(bell 1046.5 3.5)"
finish "$work/sunrise.wav" sunrisemantra.wav
# Sunset: a deeper drone, bells falling back to the root.
at "$work/sunset.wav" 0 "$(drone 110 14)" \
  0.5 "$(bell 880 3)" 2.5 "$(bell 659.25 3)" 4.5 "$(bell 554.37 3)" 6.5 "$(bell 440 4)" \
  9.5 "$(bell 554.37 3)" 10.5 "$(bell 440 3.5)"
finish "$work/sunset.wav" sunsetmantra.wav
# Intro: three bells over a short drone.
at "$work/intro.wav" 0 "$(drone 146.8 6)" 0.3 "$(bell 587.33 2.5)" 1.1 "$(bell 880 2.5)" 1.9 "$(bell 1174.7 3.5)"
finish "$work/intro.wav" kireintro.wav
