#!/usr/bin/env bash
# The game in a window on the software rasteriser: frame time, frames per second, time from launch
# to the first interactive frame, peak memory, and where the adaptive render scale went. Starts
# its own Xvfb on a free display; options after the first two go to the game.
#   bash bench/window/measure.sh [BUILD_DIR] [SECONDS] [GAME OPTIONS...]
# On two cores: LP_NUM_THREADS=2 taskset -c 4,5 bash bench/window/measure.sh build 20
set -euo pipefail
build=${1:-build}
seconds=${2:-20}
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
data=$(mktemp -d)
DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 /usr/bin/time -f "peak memory %M kB" \
  "$build/restaurant" --size 1280x720 --seconds "$seconds" --seed 1 --data-dir "$data" "${@:3}" 2>&1 |
  grep -E "^\[info\] window:|peak memory"
rm -rf "$data"
