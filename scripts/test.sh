#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds the game and runs every test, the web
# build's in a browser last.
# RESTAURANT_WERROR=ON makes warnings errors, RESTAURANT_UNITY_TESTS=ON builds the tests a few
# files to a unit (CI sets both).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DRESTAURANT_TESTS=ON -DRESTAURANT_BENCH=ON -DRESTAURANT_WERROR="${RESTAURANT_WERROR:-OFF}" \
  -DRESTAURANT_UNITY_TESTS="${RESTAURANT_UNITY_TESTS:-OFF}"
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The web build in a real browser (headless Chromium).
bash scripts/test-web.sh
