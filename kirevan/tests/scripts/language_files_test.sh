#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tool behind scripts/update-language-files.sh, on a copy of data/Lng:
# --check fails on a stale English.xml and writes nothing; without --check
# English.xml is rewritten as shipped; a translation's missing texts are
# listed without failing; a broken translation fails.
#   language_files_test.sh TOOL SOURCE_DIR
set -euo pipefail
tool=$1
src=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$src"/data/Lng/*.xml "$dir/"
"$tool" --check "$dir" >"$dir/out" || fail "the shipped files do not pass --check"
grep -qx 'English.xml: up to date' "$dir/out" || fail "no up-to-date line: $(cat "$dir/out")"
grep -qx 'Deutsch.xml: every text translated' "$dir/out" || fail "German not complete: $(cat "$dir/out")"

sed -i '/component="Exit1"/d' "$dir/English.xml"
cp "$dir/English.xml" "$dir/stale"
if "$tool" --check "$dir" >/dev/null 2>"$dir/err"; then fail "--check passed a stale English.xml"; fi
grep -q 'English.xml: differs' "$dir/err" || fail "no reason given: $(cat "$dir/err")"
cmp -s "$dir/English.xml" "$dir/stale" || fail "--check wrote English.xml"
"$tool" "$dir" >"$dir/out" || fail "rewriting failed"
grep -qx 'English.xml: written' "$dir/out" || fail "no written line: $(cat "$dir/out")"
cmp -s "$dir/English.xml" "$src/data/Lng/English.xml" || fail "English.xml not rewritten as shipped"

sed '/component="Exit1"/d' "$src/data/Lng/Deutsch.xml" >"$dir/Deutsch.xml"
"$tool" --check "$dir" >"$dir/out" || fail "a missing translation failed the check"
grep -qx 'Deutsch.xml: 1 text not translated (shown in English):' "$dir/out" || fail "$(cat "$dir/out")"
grep -qx '  MainForm Exit1 text: Exit' "$dir/out" || fail "the missing entry is not named: $(cat "$dir/out")"

echo '<language>' >"$dir/Broken.xml"
if "$tool" --check "$dir" >/dev/null 2>"$dir/err"; then fail "a broken translation passed"; fi
grep -q '^Broken.xml: ' "$dir/err" || fail "the broken file is not named: $(cat "$dir/err")"
echo "language files tool: ok"
