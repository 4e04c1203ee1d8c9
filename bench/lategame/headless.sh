#!/usr/bin/env bash
# The headless frame with the bot playing, from a fresh start and in the late game (every place
# bought, four staff hired): wall time per frame between a long and a short run, so the start-up
# cancels out; median of RUNS. Pin it for steady figures:
#   taskset -c 13 bash bench/lategame/headless.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
game="$build/restaurant"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
late_game() {  # the stores of a late game in folder $1
  for key in arrow0 arrow1 arrow2 arrow3 arrow4 arrow5 Dishes1 Dishes2 Waiter1 Waiter2 ExclamationPoint; do
    "$game" prefs set "$key" int 1 --data-dir "$1" >/dev/null
  done
  for place in mesa0 mesa1 mesa2 mesa3 mesa4 churrasqueira italiana sushi sobremesa coffe pia0 motoboy; do
    "$game" prefs set "$place" int 0 --data-dir "$1" >/dev/null
  done
}
seconds_of() {  # wall seconds of a headless bot run of $1 game seconds on folder $2
  local start end
  start=$(date +%s.%N)
  "$game" --headless --autoplay --seconds "$1" --seed 1 --now "2026-12-23 10:00:00" --data-dir "$2" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for kind in fresh late; do
  for run in $(seq "$runs"); do
    for length in 60 660; do
      folder="$work/$kind-$run-$length"
      mkdir -p "$folder"
      if [ "$kind" = late ]; then late_game "$folder"; fi
      seconds_of "$length" "$folder" > "$work/t-$length"
    done
    echo "($(cat "$work/t-660") - $(cat "$work/t-60")) / (600 * 60) * 1000000" | bc -l >> "$work/$kind"
  done
  printf '%s: median %.1f us per frame of %s runs\n' "$kind" "$(median < "$work/$kind")" "$runs"
done
