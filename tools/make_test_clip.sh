#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the short test movie of the mantras window's tests: 1.5 s of a
# moving test picture (VP8, 160x120) with a tone (Vorbis), in WebM like the
# shipped movies. Needs gst-launch-1.0 (gstreamer1.0-tools) with the base
# and good plugins.
set -eu
out=${1:-kirevan/tests/data/movies/short.webm}
mkdir -p "$(dirname "$out")"
gst-launch-1.0 -q \
  videotestsrc num-buffers=30 pattern=ball ! video/x-raw,width=160,height=120,framerate=20/1 \
    ! vp8enc deadline=1 target-bitrate=100000 ! webmmux name=mux ! filesink location="$out" \
  audiotestsrc num-buffers=22 samplesperbuffer=1000 ! audio/x-raw,rate=22050,channels=1 \
    ! audioconvert ! vorbisenc ! mux.
