#!/usr/bin/env bash
# Installs every Debian package the game needs to build, run, test and regenerate its assets.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git clang ccache
  # the phone's C++ library, and GoogleTest's sources to build the tests against it
  libc++-dev libc++abi-dev googletest
  # libraries the game links
  libsdl2-dev libsdl2-mixer-dev libglm-dev libbox2d-dev librecast-dev
  libsqlite3-dev nlohmann-json3-dev libstb-dev libepoxy-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # windowed runs without a GPU, and screenshots
  xvfb xauth xdotool imagemagick libgl1-mesa-dri libglx-mesa0 mesa-utils
  # asset generation: font, soundfont and synthesiser
  fonts-dejavu-core fluidsynth fluid-soundfont-gm sox libsox-fmt-all vorbis-tools python3 librsvg2-bin
  # shader and formatting checks
  glslang-tools clang-format
  # the Debian package and its checks
  dpkg-dev lintian desktop-file-utils appstream
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
