#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds the game and starts it.
# Extra arguments go to the game (see ./build/restaurant --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --target restaurant
exec ./build/restaurant "$@"
