#!/usr/bin/env bash
# The wardrobe and a skin in a real window, on a private Xvfb display: the wardrobe shows its
# twelve entries over the room with the character on the turntable, and a player who wears the
# purple royal skin is drawn in purple in the restaurant, where the default skin is not.
#   bash Screenshots.sh path/to/restaurant WORK
# Exits 77 (skipped) when Xvfb is not installed. WORK is kept when the test fails.
set -u
game=$1
work=$2

source "$(dirname "$0")/../support/private-display.sh"

fail() { echo "$1; the run is kept in $work"; exit 1; }
shot() {  # NAME ARGS...: a run on the folder WORK/NAME, saving NAME.png
    local name=$1
    shift
    DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 timeout 120 "$game" --seed 1 --data-dir "$work/$name" \
        --screenshot "$work/$name.png" "$@" > "$work/$name.txt" 2>&1 || { cat "$work/$name.txt"; fail "the $name run failed"; }
}
share() {  # PICTURE COLOUR FUZZ: the fraction of its pixels within FUZZ of COLOUR
    convert "$1" -fuzz "$3" -fill black -opaque white -fill white -opaque "$2" -fill black +opaque white \
        -format '%[fx:mean]' info:
}

cat > "$work/visit.script" <<'SCRIPT'
goto Wardrobe timeout 20
until Wardrobe.GoToChangeSkin.gotIn == 1 timeout 2
wait 1.5
SCRIPT
shot wardrobe --script "$work/visit.script"
entries=$(share "$work/wardrobe.png" '#FCF0D6' 3%)
rug=$(share "$work/wardrobe.png" '#C38DFF' 6%)
echo "wardrobe: the entries cover $entries of the picture, the rug under the turntable $rug"
awk -v e="$entries" -v r="$rug" 'BEGIN { exit !(e > 0.08 && r > 0.02) }' || fail "no wardrobe on screen"

mkdir -p "$work/royal"
"$game" prefs set SkinSelected int 7 --data-dir "$work/royal" > /dev/null || fail "prefs set failed"
"$game" prefs set HasSkin7 int 1 --data-dir "$work/royal" > /dev/null || fail "prefs set failed"
shot royal --seconds 2
shot default --seconds 2
royal=$(share "$work/royal.png" '#7B3FA0' 12%)
plain=$(share "$work/default.png" '#7B3FA0' 12%)
echo "skin: the royal purple covers $royal of the picture with the royal skin, $plain with the default"
awk -v r="$royal" -v p="$plain" 'BEGIN { exit !(r > 0.0008 && p < r / 4) }' || fail "the player does not wear the royal skin"
rm -rf "$work"
