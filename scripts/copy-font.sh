#!/usr/bin/env bash
# Copies the UI font (DejaVu Sans, regular and bold, from Debian's fonts-dejavu-core) and its
# licence into data/fonts/. Run again after a font package update; the result is committed.
# The build bakes the bold face into the signed-distance atlas the game loads (tools/).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir=/usr/share/fonts/truetype/dejavu
licence=/usr/share/doc/fonts-dejavu-core/copyright
out="$root/data/fonts"

for file in "$source_dir/DejaVuSans.ttf" "$source_dir/DejaVuSans-Bold.ttf" "$licence"; do
  if [ ! -f "$file" ]; then
    echo "copy-font: $file is missing; install fonts-dejavu-core" >&2
    exit 1
  fi
done
mkdir -p "$out"
cp "$source_dir/DejaVuSans.ttf" "$source_dir/DejaVuSans-Bold.ttf" "$out/"
cp "$licence" "$out/DejaVu-LICENSE.txt"
echo "copy-font: DejaVu Sans copied to $out"
