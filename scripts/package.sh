#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/kirevan_<version>_<arch>.deb: installs
# what building and packing need, builds Kirevan as scripts/run.sh does and
# packs the installed layout (cpack -G DEB). Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh package
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIREVAN_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
rm -f build/kirevan_*.deb
(cd build && cpack -G DEB >/dev/null)
ls build/kirevan_*.deb
