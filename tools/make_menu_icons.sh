#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the calendar and clock menu icons (ImageMagick). Run from the project root.
set -euo pipefail
out=data/Gfx/Icons/menu
convert -size 32x32 xc:none -fill '#ffffff' -stroke '#b03a1a' -strokewidth 2 -draw 'roundrectangle 3,5 28,28 3,3' \
  -fill '#e1581e' -stroke none -draw 'rectangle 4,6 27,12' -fill '#555555' -draw 'rectangle 8,2 10,8' -draw 'rectangle 21,2 23,8' \
  -fill '#b03a1a' -draw 'rectangle 8,16 11,19' -draw 'rectangle 14,16 17,19' -draw 'rectangle 20,16 23,19' \
  -draw 'rectangle 8,22 11,25' -draw 'rectangle 14,22 17,25' "$out/calendar-32.png"
convert "$out/calendar-32.png" -resize 16x16 "$out/calendar-16.png"
convert -size 32x32 xc:none -fill '#fff4d6' -stroke '#8a5a00' -strokewidth 2 -draw 'circle 16,17 16,3' \
  -draw 'line 16,17 16,8' -draw 'line 16,17 23,20' -fill '#e1581e' -stroke none -draw 'circle 16,17 16,15' "$out/clock-32.png"
convert "$out/clock-32.png" -resize 16x16 "$out/clock-16.png"
