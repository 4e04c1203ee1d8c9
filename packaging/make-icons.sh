#!/usr/bin/env bash
# Renders the game's icon (icon.svg) to the PNG sizes a desktop menu asks for, into icons/.
# Needs rsvg-convert (Debian librsvg2-bin). The result is committed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$here/icons"
for size in 48 64 128 256 512; do
  rsvg-convert --width "$size" --height "$size" --format png --output "$here/icons/$size.png" "$here/icon.svg"
done
echo "make-icons: icons written to $here/icons"
