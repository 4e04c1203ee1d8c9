#!/usr/bin/env bash
# CPU the game in a window uses while nobody can see it: CPU seconds over 10 s with the window
# shown (playing) and with it hidden (unmapped), on the software rasteriser.
#   bash bench/window/idle.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
cpu_seconds() {  # user + system time of a process, in seconds
  awk -v tick="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / tick }' "/proc/$1/stat"
}
for mode in shown hidden; do
  DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 "$build/restaurant" --size 1280x720 --seconds 15 --seed 1 \
    --data-dir "$work/$mode" >/dev/null 2>&1 &
  game=$!
  sleep 3
  if [ "$mode" = hidden ]; then
    DISPLAY=":$display" xdotool search --sync --pid "$game" --name . windowunmap
  fi
  before=$(cpu_seconds "$game")
  sleep 10
  after=$(cpu_seconds "$game")
  wait "$game"
  echo "$mode: $(echo "$after - $before" | bc) CPU seconds in 10 s"
done
