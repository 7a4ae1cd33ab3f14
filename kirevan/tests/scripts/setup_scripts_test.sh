#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up scripts, with stand-ins for the package tools first on PATH
# that record every call and install nothing:
#   - run.sh without a desktop session: installs, builds, prints the next
#     ceremony with kirevan-cli and says so in one line;
#   - install-deps.sh run asks for what building and running need and none
#     of the test tools; install-deps.sh package adds what cpack calls;
#     install-deps.sh test asks for all of them.
#
#   setup_scripts_test.sh SOURCE_FOLDER
set -uo pipefail

source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Stand-ins: each records its name and arguments. dpkg-query reports every
# package as missing; sudo runs the rest of its command line (the stand-ins).
fakes="$work/fakes"
mkdir -p "$fakes"
calls="$work/calls"
for tool in apt-get apt dpkg dpkg-query cmake ninja; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"$fakes/$tool"
done
printf '#!/bin/sh\necho "sudo $*" >>"%s"\nexec "$@"\n' "$calls" >"$fakes/sudo"
printf '#!/bin/sh\necho "dpkg-query $*" >>"%s"\nexit 1\n' "$calls" >"$fakes/dpkg-query"
chmod +x "$fakes"/*

# run.sh with no display at all: it installs and builds as usual (the
# stand-ins), prints the next ceremony with kirevan-cli (a stand-in in the
# build folder) and says in one line that the tray needs a desktop session.
: >"$calls"
build="$work/build"
mkdir -p "$build/bin"
printf '#!/bin/sh\necho "kirevan-cli $*"\n' >"$build/bin/kirevan-cli"
printf '#!/bin/sh\necho "Kirevan started" >>"%s"\n' "$calls" >"$build/bin/Kirevan"
chmod +x "$build/bin/kirevan-cli" "$build/bin/Kirevan"
err=$(env -u DISPLAY -u WAYLAND_DISPLAY KIREVAN_BUILD_DIR="$build" PATH="$fakes:$PATH" \
  bash "$source/scripts/run.sh" 2>&1 >"$work/out")
status=$?
[[ $status -eq 0 ]] || fail "run.sh without a display exited $status: $err"
[[ $(wc -l <<<"$err") -eq 1 ]] || fail "run.sh should say one line, said: $err"
grep -q "desktop session" <<<"$err" || fail "run.sh message lacks 'desktop session': $err"
grep -q "$build/bin/kirevan-cli" <<<"$err" || fail "run.sh message lacks the console program: $err"
[[ $(tail -n 1 "$work/out") == "kirevan-cli next" ]] || fail "run.sh did not print the next ceremony: $(cat "$work/out")"
grep -q "^cmake --build $build" "$calls" || fail "run.sh did not build: $(cat "$calls")"
grep -q "^apt-get install" "$calls" || fail "run.sh did not install what building needs: $(cat "$calls")"
grep -q "Kirevan started" "$calls" && fail "run.sh started the tray program without a display"

# What each set asks apt-get for (every package reported missing).
requested() { # set
  : >"$calls"
  PATH="$fakes:$PATH" bash "$source/scripts/install-deps.sh" "$1" >/dev/null 2>&1 || echo "install-deps.sh $1 failed"
  sed -n 's/^apt-get install .*--no-install-recommends //p' "$calls" | tr ' ' '\n'
}
run_set=$(requested run)
package_set=$(requested package)
test_set=$(requested test)
all_sets=$(printf '%s\n' "$run_set" "$package_set" "$test_set")
grep -q "failed" <<<"$all_sets" && fail "$(grep failed <<<"$all_sets")"
for p in build-essential cmake ninja-build qt6-base-dev qt6-multimedia-dev gstreamer1.0-plugins-good; do
  grep -qx "$p" <<<"$run_set" || fail "install-deps.sh run lacks $p"
  grep -qx "$p" <<<"$package_set" || fail "install-deps.sh package lacks $p"
  grep -qx "$p" <<<"$test_set" || fail "install-deps.sh test lacks $p"
done
for p in dpkg-dev file; do
  grep -qx "$p" <<<"$package_set" || fail "install-deps.sh package lacks $p"
  grep -qx "$p" <<<"$test_set" || fail "install-deps.sh test lacks $p"
done
for p in xvfb trayer pulseaudio libgtest-dev libbenchmark-dev desktop-file-utils python3-icalendar dbus poppler-utils hdate; do
  grep -qx "$p" <<<"$run_set" && fail "install-deps.sh run installs the test tool $p"
  grep -qx "$p" <<<"$package_set" && fail "install-deps.sh package installs the test tool $p"
  grep -qx "$p" <<<"$test_set" || fail "install-deps.sh test lacks $p"
done
PATH="$fakes:$PATH" bash "$source/scripts/install-deps.sh" bogus >/dev/null 2>&1
[[ $? -eq 2 ]] || fail "install-deps.sh with an unknown set should exit 2"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "set-up scripts: all checks passed"
