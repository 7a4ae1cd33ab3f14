#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into a fresh prefix (with a space in it): the files and
# their modes, the desktop entry and AppStream metadata checked by their own
# validators, the manual page rendered without warnings, and the installed
# programs started through their links on the PATH.
#
#   install_tree_test.sh BUILD_FOLDER SOURCE_FOLDER
#
# Exit 77 (skipped) when a validator is missing, after every other check.
set -uo pipefail

build=$1
source=$2
work=$(mktemp -d)
kirevan_pid=
cleanup() {
  [[ -n "$kirevan_pid" ]] && kill "$kirevan_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
prefix="$work/the prefix"
failures=0
missing_tools=()

check() { # description, command...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

mode_is() { [[ $(stat -c %a "$1") == "$2" ]] || { echo "  $1 has mode $(stat -c %a "$1"), not $2"; false; }; }
same_file() { cmp -s "$1" "$2" || { echo "  $2 differs from $1"; false; }; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

programs="$prefix/lib/kirevan"

# The programs, the almanac library and calpost (when built) in one folder.
for program in Kirevan kirevan-cli; do
  check "$program installed executable" mode_is "$programs/$program" 755
done
check "libalmacore.so installed" test -f "$programs/libalmacore.so"
if [[ -f "$build/bin/calpost" ]]; then
  check "calpost installed executable" mode_is "$programs/calpost" 755
fi

# Every data file beside the programs, as in the build folder, readable by all.
data_files=0
while IFS= read -r -d '' file; do
  relative=${file#"$source/data/"}
  [[ "$relative" == THIRD-PARTY.md ]] && continue
  data_files=$((data_files + 1))
  check "data file $relative" same_file "$file" "$programs/$relative"
  check "data file $relative mode" mode_is "$programs/$relative" 644
done < <(find "$source/data" -type f -print0)
check "data files found" test "$data_files" -gt 100

# The PATH links: relative, leading to the programs.
for link in kirevan:Kirevan kirevan-cli:kirevan-cli; do
  name=${link%%:*} target=${link#*:}
  check "bin/$name is a link" test -L "$prefix/bin/$name"
  check "bin/$name is relative" test "$(readlink "$prefix/bin/$name")" == "../lib/kirevan/$target"
  check "bin/$name leads to $target" test "$(readlink -f "$prefix/bin/$name")" == "$(readlink -f "$programs/$target")"
done

# Desktop entry, icons, AppStream metadata, manual page, licences.
entry="$prefix/share/applications/org.orvanel.Kirevan.desktop"
metainfo="$prefix/share/metainfo/org.orvanel.Kirevan.metainfo.xml"
check "desktop entry mode" mode_is "$entry" 644
check "the entry starts the tray program on the PATH" grep -qx 'Exec=kirevan' "$entry"
check "the entry's icon name" grep -qx 'Icon=org.orvanel.Kirevan' "$entry"
for png in "$source"/data/Gfx/Icons/tray/tray-*.png; do
  size=${png##*/tray-}
  size=${size%.png}
  check "icon ${size}x$size" same_file "$png" "$prefix/share/icons/hicolor/${size}x$size/apps/org.orvanel.Kirevan.png"
done
check "metainfo launches the entry" grep -q '<launchable type="desktop-id">org.orvanel.Kirevan.desktop</launchable>' "$metainfo"
check "metainfo licence" grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo"
check "metainfo screenshot" grep -q '<image>https://' "$metainfo"
check "metainfo content rating" grep -q '<content_rating type="oars-1.1"' "$metainfo"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check "metainfo release is the project's version $version" grep -q "<release version=\"$version\"" "$metainfo"
if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate" desktop-file-validate "$entry"
else
  missing_tools+=(desktop-file-validate)
fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
else
  missing_tools+=(appstreamcli)
fi
page="$prefix/share/man/man1/kirevan-cli.1"
check "manual page of version $version" grep -q "^\\.TH KIREVAN-CLI 1 .* \"Kirevan $version\"" "$page"
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  check "manual page renders without warnings: $warnings" test -z "$warnings"
  for command in sun next almanac location places export ics; do
    check "manual page describes $command" grep -q "^kirevan-cli $command" <(MANWIDTH=200 man -l "$page" 2>/dev/null | sed 's/^ *//')
  done
else
  missing_tools+=(man)
fi
check "licence" same_file "$source/LICENSE" "$prefix/share/doc/kirevan/LICENSE"
check "third-party notices" same_file "$source/data/THIRD-PARTY.md" "$prefix/share/doc/kirevan/THIRD-PARTY.md"
check "copyright" test -f "$prefix/share/doc/kirevan/copyright"

# The installed programs, started by their links: they find their data and
# the almanac library in their own folder.
home="$work/home"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" XDG_CACHE_HOME="$home/cache"
export KIREVAN_INSTANCE_NAME=kirevan-install-test
next=$("$prefix/bin/kirevan-cli" next)
check "kirevan-cli next by its link: $next" grep -q '^MYCITY= MY CITY  >Auroville$' <<<"$next"
check "kirevan-cli almanac finds the installed library" \
  grep -q '^2027-01-01 ' <("$prefix/bin/kirevan-cli" almanac 2027 2>/dev/null)

# Shell completion where the shells look for it; bash's loads and completes.
check "bash completion" test -f "$prefix/share/bash-completion/completions/kirevan-cli"
check "zsh completion" test -f "$prefix/share/zsh/vendor-completions/_kirevan-cli"
check "fish completion" test -f "$prefix/share/fish/vendor_completions.d/kirevan-cli.fish"
completed=$(PATH="$prefix/bin:$PATH" bash -c 'source "$1"; COMP_WORDS=(kirevan-cli sun --site Kathm); COMP_CWORD=3; _kirevan_cli; printf "%s\n" "${COMPREPLY[@]}"' \
  _ "$prefix/share/bash-completion/completions/kirevan-cli")
check "bash completion of a site: $completed" grep -qx Kathmandu <<<"$completed"

# The first start writes the log-in entry; it names the link on the PATH,
# which stays the same across upgrades.
QT_QPA_PLATFORM=offscreen KIREVAN_TRACE=1 "$prefix/bin/kirevan" >"$work/kirevan.out" 2>&1 &
kirevan_pid=$!
for _ in $(seq 200); do
  grep -q "tray icon shown" "$work/kirevan.out" && break
  sleep 0.1
done
check "Kirevan started by its link: $(cat "$work/kirevan.out")" grep -q "tray icon shown" "$work/kirevan.out"
kill "$kirevan_pid" 2>/dev/null
wait "$kirevan_pid" 2>/dev/null
kirevan_pid=
check "the autostart entry starts the link: $(cat "$XDG_CONFIG_HOME/autostart/kirevan.desktop" 2>&1)" \
  grep -qxF "Exec=\"$prefix/bin/kirevan\"" "$XDG_CONFIG_HOME/autostart/kirevan.desktop"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
if ((${#missing_tools[@]} > 0)); then
  echo "not validated: ${missing_tools[*]} missing (scripts/install-deps.sh test installs them)"
  exit 77
fi
echo "install tree: all checks passed"
