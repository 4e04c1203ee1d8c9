#!/usr/bin/env bash
# Builds the game and the tests with clang and libc++ (-stdlib=libc++, Debian's libc++-dev), the
# compiler and C++ library of an Android toolchain, into build-ci/clang-libcxx/, warnings as
# errors, and runs every test but the windowed ones and the fuzz check (scripts/test.sh runs
# those): what the phone build would reject, or would run differently, fails here. Debug with
# assertions on, no time spent optimising or writing debug information nobody reads.
# GoogleTest is built from Debian's sources, since Debian's library is built for libstdc++; the
# tests compile a few files to a unit (RESTAURANT_UNITY_TESTS), the game one file to a unit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-ci/clang-libcxx
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DCMAKE_C_FLAGS_DEBUG=-g0 \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ \
  -DRESTAURANT_GTEST_SOURCE=/usr/src/googletest \
  -DRESTAURANT_TESTS=ON -DRESTAURANT_UNITY_TESTS=ON -DRESTAURANT_BENCH=OFF -DRESTAURANT_WERROR=ON
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -LE 'window|fuzz'
