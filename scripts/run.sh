#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds Kirevan and starts it in
# your desktop session (it shows up in the notification area). Test tools
# are not installed here: scripts/test.sh brings them.
set -euo pipefail
cd "$(dirname "$0")/.."

# A tray program has nowhere to show without a desktop session (over ssh, on
# a console): say so before anything is installed.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Kirevan needs a desktop session (DISPLAY or WAYLAND_DISPLAY); in a terminal, use build/bin/kirevan-cli." >&2
  exit 1
fi

scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIREVAN_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/bin/Kirevan
