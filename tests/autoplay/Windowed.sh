#!/usr/bin/env bash
# One minute of the bot in a real window, on a private Xvfb display with software rendering: the
# run ends normally, prints its summary and saves a screenshot that is a full picture, not blank.
#   bash Windowed.sh path/to/restaurant WORK
# Exits 77 (skipped) when Xvfb is not installed. WORK is kept when the test fails.
set -u
game=$1
work=$2

command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work"

# Xvfb picks a free display itself and writes its number to the pipe.
exec 3> >(cat > "$work/display")
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
display=$(tr -d '\n' < "$work/display" 2>/dev/null)
[[ -n "$display" ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }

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
