#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds Kirevan and starts it in
# your desktop session (it shows up in the notification area). Test tools
# are not installed here: scripts/test.sh brings them.
#
# Without a desktop session (over ssh, on a console) it builds all the same,
# prints the next ceremony at the stored place (or the default one) with
# kirevan-cli, and says that the tray program needs a desktop session.
# KIREVAN_BUILD_DIR chooses the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KIREVAN_BUILD_DIR:-build}

scripts/install-deps.sh run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIREVAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  "$build/bin/kirevan-cli" next
  echo "The tray program Kirevan needs a desktop session (DISPLAY or WAYLAND_DISPLAY); here, use $build/bin/kirevan-cli (see $build/bin/kirevan-cli --help)." >&2
  exit 0
fi
exec "$build/bin/Kirevan"
