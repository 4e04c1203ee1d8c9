#!/usr/bin/env bash
# A picture of the late game (every place bought, four staff hired) at full render scale, for
# holding a drawing change against the picture before it. Starts its own Xvfb.
#   bash bench/lategame/screenshot.sh BUILD_DIR OUT.png [WxH] [FRAMES]
set -euo pipefail
build=$1
out=$2
size=${3:-1280x720}
frames=${4:-240}  # enough for the advertisement banner to show on a fast build
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 2560x1440x24 >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
game="$build/restaurant"
for key in arrow0 arrow1 arrow2 arrow3 arrow4 arrow5 Dishes1 Dishes2 Waiter1 Waiter2 ExclamationPoint; do
  "$game" prefs set "$key" int 1 --data-dir "$data" >/dev/null
done
for place in mesa0 mesa1 mesa2 mesa3 mesa4 churrasqueira italiana sushi sobremesa coffe pia0 motoboy; do
  "$game" prefs set "$place" int 0 --data-dir "$data" >/dev/null
done
DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$game" --size "$size" --render-scale 1 \
  --frames "$frames" --seed 1 --now "2026-12-23 10:00:00" --data-dir "$data" --screenshot "$out" >/dev/null 2>&1
echo "$out"
