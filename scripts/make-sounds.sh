#!/usr/bin/env bash
# Regenerates every sound of the game into data/sounds/<Name>.ogg from the recipes in
# assets/sounds/: effects are synthesised by effects.py; the two music loops are written as MIDI
# by music.py, rendered with fluidsynth and the FluidR3 General MIDI soundfont, and cut into
# seamless loops. Ends with each file's length and peak level. Running it again gives the same files.
# Needs: python3, fluidsynth, fluid-soundfont-gm, vorbis-tools, sox (scripts/install-deps.sh).
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1  # keep the recipe folders free of caches

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/data/sounds"
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2

for tool in python3 fluidsynth oggenc sox; do
  command -v "$tool" >/dev/null || { echo "make-sounds: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
done
[ -f "$soundfont" ] || { echo "make-sounds: $soundfont is missing (package fluid-soundfont-gm)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# A fixed stream serial number per file (oggenc picks a random one) keeps the output identical.
encode() {  # encode NAME QUALITY
  local serial
  serial="$(printf '%s' "$1" | cksum | cut -d' ' -f1)"
  oggenc --quiet --serial "$serial" --quality "$2" --output "$out/$1.ogg" "$work/$1.wav"
}

echo "== effects"
python3 "$root/assets/sounds/effects.py" "$work"
for wav in "$work"/*.wav; do
  encode "$(basename "$wav" .wav)" 3  # mono, about 80 kbit/s
done

echo "== music"
python3 "$root/assets/sounds/music.py" "$work" >"$work/loops.txt"
while read -r name seconds; do
  fluidsynth -ni -q -r 44100 -g 0.5 -O s16 -T wav -F "$work/$name.render.wav" "$soundfont" "$work/$name.mid" >/dev/null
  python3 "$root/scripts/sounds/loop.py" "$work/$name.render.wav" "$work/$name.wav" "$seconds"
  encode "$name" 2  # stereo, about 80 kbit/s
done <"$work/loops.txt"

echo "== result (length in seconds, peak in dBFS)"
for ogg in "$out"/*.ogg; do
  sox "$ogg" -n stats 2>&1 | awk -v name="$(basename "$ogg")" \
    '/^Pk lev dB/ {peak=$4} /^Length s/ {len=$3} END {printf "%-26s %8.2f s %7.2f dB\n", name, len, peak}'
done
du -ch "$out"/*.ogg | tail -1
