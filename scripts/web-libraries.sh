#!/usr/bin/env bash
# Builds the C libraries of the web version with emscripten from Debian's source packages, into
# a prefix that is cached by the packages' versions, the compiler's and this recipe's (ports
# download from the internet, so none is used). Prints the prefix's path as its last line.
#   bash scripts/web-libraries.sh [CACHE]   (CACHE defaults to ~/.cache/restaurant-web)
# Needs emscripten, cmake, ninja, tclsh (SQLite's amalgamation) and deb-src entries for apt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${1:-${RESTAURANT_WEB_CACHE:-$HOME/.cache/restaurant-web}}
packages=(libsdl2 libsdl2-mixer box2d sqlite3)
# Debian's emscripten runs node with Debian's modules, and without node's own fetch.
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch

versions=$(for p in "${packages[@]}"; do
  apt-cache showsrc "$p" | awk '/^Version:/ { print $2; exit }'
done)
# SDL's configure asks the compiler some 160 questions one at a time, minutes of a single core.
# Its answers for this SDL and this emcc are kept in web-sdl2-checks.cmake and seeded into its
# cache; when either version changes the questions are asked again and the new answers written
# beside the libraries, to replace the file.
sdl_checks=$here/web-sdl2-checks.cmake
sdl_key="libsdl2 $(echo "$versions" | head -1), $(emcc --version | head -1)"
key=$( { echo "$versions"; emcc --version | head -1; cat "$here/web-libraries.sh" "$sdl_checks"; } | sha256sum | cut -c1-16)
prefix=$cache/libs-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

sources=$cache/sources
work=$cache/work-$key
mkdir -p "$sources"
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$sources" && apt-get source -q --download-only "${packages[@]}" >&2)

# unpack PACKAGE: the pristine upstream tarball of the cached source package, into $work.
unpack() {
  local tarball
  tarball=$(ls "$sources/$1"_*.orig.tar.* | grep -v -- '-www' | head -1)
  mkdir -p "$work/$1"
  tar -xf "$tarball" -C "$work/$1" --strip-components=1
}

jobs=${JOBS:-$(nproc)}
# cmake_lib NAME ARGS...: configure, build and install one CMake project into the prefix.
cmake_lib() {
  local name=$1
  shift
  emcmake cmake -S "$work/$name" -B "$work/$name/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$work/$name/build" -j "$jobs" >&2
  cmake --install "$work/$name/build" >&2
}

# write_sdl_answers CACHE FILE: the check results in a configured SDL's cache as a CMake script
# that seeds them.
write_sdl_answers() {
  {
    echo "# SDL's configure checks answered by emcc, seeded into its cache by web-libraries.sh while"
    echo "# the key (SDL's source version and emcc's) matches; written by web-libraries.sh itself."
    echo "# key: $sdl_key"
    sed -nE 's/^(((HAVE_|LIBC_)[A-Za-z0-9_]*)|STDC_HEADERS):INTERNAL=(.*)$/set(\1 "\4" CACHE INTERNAL "")/p' "$1"
  } > "$2"
}

sdl_and_mixer() {
  unpack libsdl2
  local seed=()
  if grep -qxF "# key: $sdl_key" "$sdl_checks"; then seed=(-C "$sdl_checks"); fi
  # No threads: a browser page without cross-origin isolation has no shared memory.
  cmake_lib libsdl2 "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  if [ ${#seed[@]} -eq 0 ]; then
    write_sdl_answers "$work/libsdl2/build/CMakeCache.txt" "$prefix/web-sdl2-checks.cmake"
    echo "web-libraries: SDL's checks ran in full; their answers are in $prefix/web-sdl2-checks.cmake, to replace $sdl_checks" >&2
  fi

  unpack libsdl2-mixer
  # No decoders: the game decodes its Ogg clips itself (stb_vorbis), the mixer only mixes.
  cmake_lib libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}

box2d_and_sqlite() {
  unpack box2d
  cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

  # SQLite's source tree makes its one-file amalgamation with host tools (tclsh, cc).
  unpack sqlite3
  (cd "$work/sqlite3" && ./configure -q >&2 && make -s sqlite3.c >&2)
  mkdir -p "$prefix/include" "$prefix/lib"
  emcc -O2 -c "$work/sqlite3/sqlite3.c" -o "$work/sqlite3/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3/sqlite3.o"
  cp "$work/sqlite3/sqlite3.h" "$work/sqlite3/sqlite3ext.h" "$prefix/include/"
}

# SDL's configure is some 300 compiler checks run one at a time, minutes of a single core: Box2D
# and SQLite build beside it.
box2d_and_sqlite &
others=$!
sdl_and_mixer
wait $others

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
