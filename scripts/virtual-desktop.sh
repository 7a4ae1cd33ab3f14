#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A virtual desktop for the tests: private runtime and settings folders (so
# nothing touches your own settings), a silent PulseAudio server (so sound
# plays for real), an X server (Xvfb) and a notification area (trayer).
#
# Run a command in it, which is torn down when the command ends:
#
#   scripts/virtual-desktop.sh build/bin/kirevan_gui_tests --gtest_filter='MainForm*'
#   scripts/virtual-desktop.sh ctest --test-dir build -R Calendar --output-on-failure
#
# Or source it and call the functions, in a shell or in another script:
#
#   source scripts/virtual-desktop.sh
#   virtual_desktop_start        # all four parts; --no-tray leaves out trayer
#   ctest --test-dir build -R Tray --output-on-failure
#   virtual_desktop_stop         # ends what it started, restores the variables
#
# The parts are functions of their own (virtual_desktop_folders,
# _sound, _display, _tray), so a run that wants another notification area
# starts the first three and then its own host. KIREVAN_DISPLAY=:37 chooses
# the display number; otherwise a free one from :90 up is taken.

VIRTUAL_DESKTOP_PIDS=()
VIRTUAL_DESKTOP_DIR=
VIRTUAL_DESKTOP_SAVED=()

# Remembers a variable's value (or its absence) for virtual_desktop_stop.
_virtual_desktop_save() {
  local name=$1
  if [[ -v $name ]]; then
    VIRTUAL_DESKTOP_SAVED+=("$name=${!name}")
  else
    VIRTUAL_DESKTOP_SAVED+=("$name")
  fi
}

# XDG_RUNTIME_DIR and XDG_CONFIG_HOME in a new folder only you can enter.
virtual_desktop_folders() {
  VIRTUAL_DESKTOP_DIR=$(mktemp -d) || return 1
  chmod 700 "$VIRTUAL_DESKTOP_DIR"
  _virtual_desktop_save XDG_RUNTIME_DIR
  _virtual_desktop_save XDG_CONFIG_HOME
  export XDG_RUNTIME_DIR=$VIRTUAL_DESKTOP_DIR
  export XDG_CONFIG_HOME=$VIRTUAL_DESKTOP_DIR/config  # never the user's own settings
}

# A PulseAudio server whose only sink is a silent one, in XDG_RUNTIME_DIR.
virtual_desktop_sound() {
  printf '%s\n' 'load-module module-native-protocol-unix' \
    'load-module module-null-sink sink_name=test_null' 'set-default-sink test_null' \
    > "$XDG_RUNTIME_DIR/null.pa" || return 1
  pulseaudio -n -F "$XDG_RUNTIME_DIR/null.pa" --daemonize=no --exit-idle-time=-1 >/dev/null 2>&1 &
  VIRTUAL_DESKTOP_PIDS+=($!)
}

# An X server of 1280x1024; DISPLAY names it once it answers.
virtual_desktop_display() {
  local display=${KIREVAN_DISPLAY:-}
  if [[ -z "$display" ]]; then
    local n
    for n in $(seq 90 189); do
      [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { display=:$n; break; }
    done
  fi
  [[ -n "$display" ]] || { echo "virtual-desktop.sh: no free display number" >&2; return 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  local server=$!
  VIRTUAL_DESKTOP_PIDS+=("$server")
  _virtual_desktop_save DISPLAY
  export DISPLAY=$display
  local _
  for _ in $(seq 100); do
    # Ours, not another server that already held the number.
    kill -0 "$server" 2>/dev/null || break
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "virtual-desktop.sh: Xvfb $display did not answer" >&2
  return 1
}

# trayer as the notification area (an XEmbed tray) at the top right.
virtual_desktop_tray() {
  trayer --edge top --align right --widthtype pixel --width 200 --heighttype pixel --height 32 \
    --transparent false --SetDockType true >/dev/null 2>&1 &
  VIRTUAL_DESKTOP_PIDS+=($!)
}

# Folders, sound, display and (unless --no-tray) the notification area.
virtual_desktop_start() {
  virtual_desktop_folders && virtual_desktop_sound && virtual_desktop_display || return 1
  [[ "${1:-}" == --no-tray ]] || virtual_desktop_tray
}

# Ends what the functions started, removes the folder and puts the
# variables back as they were.
virtual_desktop_stop() {
  local pid entry
  for pid in "${VIRTUAL_DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${VIRTUAL_DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  VIRTUAL_DESKTOP_PIDS=()
  [[ -n "$VIRTUAL_DESKTOP_DIR" ]] && rm -rf "$VIRTUAL_DESKTOP_DIR"
  VIRTUAL_DESKTOP_DIR=
  for entry in "${VIRTUAL_DESKTOP_SAVED[@]}"; do
    if [[ $entry == *=* ]]; then export "${entry%%=*}=${entry#*=}"; else unset "$entry"; fi
  done
  VIRTUAL_DESKTOP_SAVED=()
}

# Run as a program: the command given, in a desktop of its own.
if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -uo pipefail
  if (($# == 0)); then
    echo "usage: scripts/virtual-desktop.sh COMMAND [ARGUMENT...]  (or: source it)" >&2
    exit 2
  fi
  trap virtual_desktop_stop EXIT
  virtual_desktop_start || exit 1
  "$@"
fi
