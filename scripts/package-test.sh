#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package tried as a user would on a clean Debian 12:
#
#   scripts/package-test.sh BUILD_FOLDER
#
# makes the package there (cpack -G DEB), installs it with
#   apt-get install ./kirevan_<version>_<arch>.deb
# into a fresh Debian 12 root made by debootstrap (so a dependency that this
# machine happens to have cannot hide a missing one), runs kirevan-cli from
# the PATH, starts Kirevan by the Exec line of its applications-menu entry
# under a virtual screen with a notification area, checks that its icon docks
# and that a second start reaches the running copy, then removes the package.
#
# Needs root and Debian's package mirror (KIREVAN_DEBIAN_MIRROR, default
# deb.debian.org). Nothing on this machine changes: the root lives in memory
# (a tmpfs, about 1.2 GB) mounted, with its /proc, in a mount namespace of
# the test's own, and both vanish when the test ends.
set -euo pipefail

if [[ "${1:-}" == --inside ]]; then
  inside=1
  shift
else
  inside=0
fi

fail() { echo "package test: $*" >&2; exit 1; }

# Seconds since a mark taken with `mark=$(now)`, to a tenth.
now() { echo "${EPOCHREALTIME//[!0-9]/}"; }  # microseconds, whatever the locale
since() { local us=$(($(now) - $1)); printf '%d.%d s' $((us / 1000000)) $((us / 100000 % 10)); }

# Waits until FILE contains TEXT (a fixed string) or SECONDS pass.
wait_for() { # file text seconds
  local i
  for ((i = 0; i < $3 * 10; i++)); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# --- In the private mount namespace: everything that runs inside the root ---
if ((inside)); then
  root=$1 deb=$2 display=$3 log=$4
  # In memory: fast to fill (dpkg syncs every file it writes) and gone
  # without a trace when this namespace ends.
  mount -t tmpfs -o size=4g,mode=755 kirevan-package-test "$root"

  t0=$(now)
  mirror=${KIREVAN_DEBIAN_MIRROR:-http://deb.debian.org/debian}
  # One more try after a failed download: the mirror is the only thing from
  # outside that this test depends on.
  for attempt in 1 2; do
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$log" 2>&1 && break
    ((attempt == 1)) || fail "debootstrap failed"
    echo "package test: debootstrap failed, trying once more" >&2
    find "$root" -mindepth 1 -delete
  done
  # Up to date as a user's system is: the package's version requirements
  # come from this machine's libraries.
  security=${KIREVAN_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\ndeb %s bookworm-security main\n' \
    "$mirror" "$mirror" "$security" >"$root/etc/apt/sources.list"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  echo 'Acquire::Retries "3";' >"$root/etc/apt/apt.conf.d/80retries"
  # No service starts inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  cp "$deb" "$root/tmp/"
  deb=$(basename "$deb")
  echo "package test: clean Debian 12 root in $(since "$t0")"

  mount -t proc proc "$root/proc"
  # The programs run as a user would start them: a plain environment, the
  # root's own PATH.
  in_root() { chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
  user_env=(DISPLAY="$display" XDG_RUNTIME_DIR=/run/user/0 KIREVAN_TRACE=1)
  mkdir -p -m 700 "$root/run/user/0"

  t0=$(now)
  in_root apt-get update -qq >>"$log" 2>&1 || fail "apt-get update failed (see $log)"
  in_root sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./$deb" >>"$log" 2>&1 ||
    fail "apt-get install ./$deb failed (see $log)"
  echo "package test: installed with its dependencies in $(since "$t0")"
  for p in gstreamer1.0-plugins-base gstreamer1.0-plugins-good; do
    in_root dpkg-query -W -f='${Status}\n' "$p" | grep -q 'install ok installed' || fail "recommended $p not installed"
  done

  t0=$(now)
  out=$(in_root kirevan-cli next) || fail "kirevan-cli next failed"
  grep -q '^NextCeremony=[0-9]' <<<"$out" || fail "kirevan-cli next printed: $out"

  # The applications menu starts what the entry's Exec line says (no field
  # codes in ours).
  entry=$root/usr/share/applications/org.orvanel.Kirevan.desktop
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [[ -n "$exec_line" && "$exec_line" != *%* ]] || fail "unexpected Exec line: $exec_line"
  read -r -a command <<<"$exec_line"
  first_out=$root/tmp/first.out
  # Started straight from here (not through a function, which would fork a
  # subshell), so that $! is the program itself once chroot and env exec it.
  chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/root LANG=C.UTF-8 "${user_env[@]}" \
    "${command[@]}" >"$first_out" 2>&1 &
  first=$!
  trap 'kill "$first" 2>/dev/null || true' EXIT
  wait_for "$first_out" "tray icon docked" 30 || fail "the tray icon did not dock; Kirevan printed: $(cat "$first_out")"
  # A second start only brings the running copy forward.
  in_root "${user_env[@]}" timeout 20 "${command[@]}" >/dev/null 2>&1 || fail "a second start did not end by itself"
  wait_for "$first_out" "activation requested" 10 || fail "the running copy was not reached by a second start"
  # The first start wrote the log-in entry; it must name the link on the PATH.
  grep -qx 'Exec="/usr/bin/kirevan"' "$root/root/.config/autostart/kirevan.desktop" ||
    fail "autostart entry: $(cat "$root/root/.config/autostart/kirevan.desktop" 2>&1)"
  kill "$first"
  wait "$first" 2>/dev/null || true
  trap - EXIT
  echo "package test: kirevan-cli next and Kirevan in the tray ran in $(since "$t0")"

  t0=$(now)
  in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kirevan >>"$log" 2>&1 || fail "apt-get purge failed"
  [[ ! -e "$root/usr/bin/kirevan" && ! -e "$root/usr/lib/kirevan" ]] || fail "files left after removal"
  echo "package test: removed in $(since "$t0")"
  exit 0
fi

# --- On this machine: the package, the clean root, the virtual screen ---
build=${1:?usage: scripts/package-test.sh BUILD_FOLDER}
[[ $(id -u) -eq 0 ]] || fail "needs root (debootstrap and chroot)"
for tool in cpack dpkg-shlibdeps file debootstrap unshare chroot Xvfb trayer xdpyinfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh test installs it)"
done
build=$(cd "$build" && pwd)
started=$(now)

rm -f "$build"/kirevan_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/kirevan_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no package"
deb=${debs[0]}
echo "package test: $(basename "$deb") ($(du -k "$deb" | cut -f1) kB)"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries"

work=$(mktemp -d "${TMPDIR:-/tmp}/kirevan-package-test.XXXXXX")
root=$work/root  # a mount point only inside the test's namespace
mkdir "$root"
log=$work/apt.log
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# A virtual screen with a notification area; the programs in the root reach
# it through the X server's abstract socket.
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display trayer --edge top --align right --widthtype pixel --width 200 --heighttype pixel --height 32 \
  --transparent false --SetDockType true >/dev/null 2>&1 &
pids+=($!)

if ! unshare --mount --propagation private bash "$0" --inside "$root" "$deb" "$display" "$log"; then
  echo "--- last lines of $log" >&2
  tail -20 "$log" >&2
  exit 1
fi
echo "package test: passed in $(since "$started")"
