#!/usr/bin/env bash
# Renders the game's pictures (food icons, mood faces, coin, joystick, marks, order balloon)
# from the SVG sources in assets/textures/ to 256x256 PNGs in data/textures/.
# Needs rsvg-convert (Debian librsvg2-bin). The result is committed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
src="$root/assets/textures"
out="$root/data/textures"
size=256

if ! command -v rsvg-convert >/dev/null; then
  echo "make-textures: rsvg-convert is missing; install librsvg2-bin" >&2
  exit 1
fi
mkdir -p "$out"
count=0
for svg in "$src"/*.svg; do
  name="$(basename "$svg" .svg)"
  rsvg-convert --width "$size" --height "$size" --format png --output "$out/$name.png" "$svg"
  count=$((count + 1))
done
echo "make-textures: $count pictures written to $out"
