#!/usr/bin/env bash
# Start-up of the game in a window on the software rasteriser: the time from launch to the first
# interactive frame (the game's own figure) and the peak memory, median of RUNS launches. SDL's
# dummy sound driver stands in for a sound card, so the sounds are loaded as for a player.
#   bash bench/window/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-9}
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
for run in $(seq "$runs"); do
  DISPLAY=":$display" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 /usr/bin/time -f "peak %M" -a -o "$work/peaks" \
    "$build/restaurant" --size 1280x720 --frames 4 --seed 1 --data-dir "$work/store$run" 2>&1 |
    sed -n 's/.*first interactive frame after \([0-9.]*\) s.*/\1/p' >> "$work/firsts"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "first interactive frame: median $(median < "$work/firsts") s of $runs launches (min $(sort -n "$work/firsts" | head -1), max $(sort -n "$work/firsts" | tail -1))"
echo "peak memory: median $(awk '/^peak/ { print $2 }' "$work/peaks" | median) kB"
