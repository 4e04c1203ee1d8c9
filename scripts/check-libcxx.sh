#!/usr/bin/env bash
# Builds the game with clang and libc++ (-stdlib=libc++, Debian's libc++-dev), the C++ library an
# Android toolchain uses, into build-libcxx/, warnings as errors: what the phone build would
# reject fails here. The game only: Debian's GoogleTest is built for libstdc++.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/install-packages.sh clang libc++-dev libc++abi-dev
cmake -S . -B build-libcxx -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESTAURANT_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++
cmake --build build-libcxx ${JOBS:+-j "$JOBS"}
# The game runs on it: a minute of the bot, headless.
build-libcxx/restaurant --headless --seconds 60 --seed 1 --autoplay --data-dir "$(mktemp -d)"
