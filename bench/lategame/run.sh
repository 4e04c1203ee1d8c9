#!/usr/bin/env bash
# The late-game window benchmark under its own Xvfb on Mesa's software rasteriser; arguments go to
# bench_lategame. On two pinned cores, as the figures in the notes were taken:
#   LP_NUM_THREADS=2 taskset -c 13,14 bash bench/lategame/run.sh [BUILD_DIR] [ARGS...]
set -euo pipefail
build=${1:-build}
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 2560x1440x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$build/bench/lategame/bench_lategame" "${@:2}"
