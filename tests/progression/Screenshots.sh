#!/usr/bin/env bash
# The places, the HUD and the test advertisements in a real window, on a private Xvfb display: a
# fresh game shows the price signs with their golden progress bars, the settings button stays in
# the top right corner clear of the balance in landscape and upright, and an interstitial (its
# interval shortened) covers the screen with the test card.
#   bash Screenshots.sh path/to/restaurant WORK
# Exits 77 (skipped) when Xvfb is not installed. WORK is kept when the test fails.
set -u
game=$1
work=$2

source "$(dirname "$0")/../support/private-display.sh"

fail() { echo "$1; the run is kept in $work"; exit 1; }
shot() {  # NAME ARGS...: a run of a few seconds on a fresh folder, saving NAME.png
    local name=$1
    shift
    DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 timeout 120 "$game" --seed 1 --data-dir "$work/$name" \
        --screenshot "$work/$name.png" "$@" > "$work/$name.txt" 2>&1 || { cat "$work/$name.txt"; fail "the $name run failed"; }
}
share() {  # PICTURE COLOUR: the fraction of its pixels within a few percent of COLOUR
    convert "$1" -fuzz 3% -fill black -opaque white -fill white -opaque "$2" -fill black +opaque white \
        -format '%[fx:mean]' info:
}

shot signs --seconds 3
bars=$(share "$work/signs.png" '#FFC740')
echo "signs: golden bars cover $bars of the picture"
awk -v v="$bars" 'BEGIN { exit !(v > 0.002 && v < 0.05) }' || fail "no price sign's bar in the picture"

# The settings button's orange fills part of the top right corner and none of the top left one.
for size in 1280x720 405x720; do
    shot "hud$size" --seconds 2 --size "$size"
    corner() { convert "$work/hud$size.png" -gravity "$1" -crop 50%x12%+0+0 +repage "$work/corner.png" && share "$work/corner.png" '#FA9E38'; }
    right=$(corner NorthEast)
    left=$(corner NorthWest)
    echo "hud $size: the settings orange covers $right of the top right, $left of the top left"
    awk -v r="$right" -v l="$left" 'BEGIN { exit !(r > 0.1 && l < 0.01) }' || fail "the HUD's top row is out of place at $size"
done

# Interstitials wait for the end of the tutorial: a folder that has finished it.
"$game" prefs set arrow5 int 1 --data-dir "$work/ad" > /dev/null || fail "could not prepare the ad run's folder"
shot ad --seconds 5 --set AdsManager.AdsManager._mediumTimeToNewInterstitial=1
card=$(share "$work/ad.png" '#1A1F2E')
frame=$(share "$work/ad.png" '#3D80DB')
echo "ad: the card covers $card of the picture, its frame $frame"
awk -v c="$card" -v f="$frame" 'BEGIN { exit !(c > 0.3 && f > 0.2) }' || fail "no test advertisement on screen"
rm -rf "$work"
