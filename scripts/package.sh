#!/usr/bin/env bash
# Builds the Debian package (build-package/restaurant_VERSION_ARCH.deb) with Debian's own build
# flags and checks it: the menu entry, the AppStream metadata, lintian, that apt can resolve its
# dependencies, and that the menu entry's command starts the unpacked game in a window.
# PACKAGE_TESTS=ON also builds the tests in the same tree and runs them (all but the windowed
# ones and the fuzz check, which scripts/test.sh runs) before packaging: CI's GCC Release build
# with the tests, without compiling the game twice; the tests compile a few files to a unit
# (RESTAURANT_UNITY_TESTS), the game as always.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=build-package
tests=${PACKAGE_TESTS:-OFF}

# Debian's flags without -g: the package strips its binary (CPACK_STRIP_FILES), so debug
# information would be written only to be thrown away.
eval "$(DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --export=sh)"
# Release for NDEBUG only: the optimisation is Debian's (-O2), not CMake's -O3 after it.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG \
  -DRESTAURANT_TESTS="$tests" -DRESTAURANT_UNITY_TESTS="$tests" -DRESTAURANT_BENCH=OFF \
  -DRESTAURANT_WERROR="${RESTAURANT_WERROR:-OFF}"
cmake --build "$dir"
if [ "$tests" = ON ]; then
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" -LE 'window|fuzz'
fi
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB)
deb="$(ls "$PWD/$dir"/*.deb)"

desktop-file-validate packaging/*.desktop
appstreamcli validate --no-net packaging/*.metainfo.xml
lintian --fail-on error "$deb"
apt-get install --simulate --quiet "$deb" > /dev/null

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
command="$(sed -n 's/^Exec=//p' "$root"/usr/share/applications/*.desktop)"
PATH="$root/usr/games:$PATH" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
  $command --frames 30 --data-dir "$root/player" --screenshot "$root/shot.png"
test -s "$root/shot.png"
echo "package: $deb passes its checks and starts from its menu entry"
