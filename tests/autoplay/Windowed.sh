#!/usr/bin/env bash
# One minute of the bot in a real window, on a private Xvfb display with software rendering: the
# run ends normally, prints its summary and saves a screenshot that is a full picture, not blank.
#   bash Windowed.sh path/to/restaurant WORK
# Exits 77 (skipped) when Xvfb is not installed. WORK is kept when the test fails.
set -u
game=$1
work=$2

source "$(dirname "$0")/../support/private-display.sh"

fail() { echo "$1; the run is kept in $work"; exit 1; }

DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 timeout 150 "$game" --autoplay --seconds 60 --seed 1 \
    --data-dir "$work/data" --screenshot "$work/shot.png" > "$work/out.txt" 2> "$work/err.txt"
code=$?
cat "$work/out.txt" "$work/err.txt"
[[ $code -eq 0 ]] || fail "the windowed run exited with $code"
grep -Eq '^autoplay: earned [0-9]+, served [0-9]+ customers, lost [0-9]+ customers, bought [0-9]+ places' "$work/out.txt" ||
    fail "no summary line in the output"
[[ -s "$work/shot.png" ]] || fail "no screenshot"

# The picture has the window's size and thousands of colours (a blank frame has one).
read -r width height colours < <(identify -format '%w %h %k\n' "$work/shot.png" 2>/dev/null) ||
    fail "the screenshot is not a readable picture"
echo "screenshot: ${width}x${height}, $colours colours"
[[ "$width" == 1280 && "$height" == 720 ]] || fail "the screenshot is ${width}x${height}, not 1280x720"
(( colours > 1000 )) || fail "the screenshot is blank ($colours colours)"
rm -rf "$work"
