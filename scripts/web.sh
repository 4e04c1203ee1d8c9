#!/usr/bin/env bash
# Builds the game for a browser into build-web/site/ and serves it on 127.0.0.1:
#   bash scripts/web.sh [--build-only] [--port N]
# Installs what it needs with apt-get (emscripten, Debian's source packages of the libraries);
# the libraries are built once per package version into ~/.cache/restaurant-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=1 ;;
    --port) port=$2; shift ;;
    *) echo "web.sh: unknown option $1 (--build-only, --port N)" >&2; exit 2 ;;
  esac
  shift
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
packages=(emscripten nodejs cmake ninja-build pkg-config dpkg-dev tcl build-essential python3 ccache
          libglm-dev nlohmann-json3-dev libstb-dev)
# The libraries come from Debian's source packages: apt needs deb-src entries for the same archive.
sources_twin=/etc/apt/sources.list.d/restaurant-web-src.sources
if [ ! -f "$sources_twin" ]; then
  if [ ! -f /etc/apt/sources.list.d/debian.sources ]; then
    echo "web.sh: no /etc/apt/sources.list.d/debian.sources to take the deb-src entries from" >&2
    exit 1
  fi
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo_cmd[@]}" tee "$sources_twin" >/dev/null
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
fi
bash scripts/install-packages.sh "${packages[@]}"

# Debian's emscripten runs node with Debian's modules, and without node's own fetch.
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
# emcc checks its own set-up on every run, starting node each time (a third of each of the
# libraries' hundreds of configure checks): once here is enough.
emcc --check >&2
export EMCC_SKIP_SANITY_CHECK=1
cache=${RESTAURANT_WEB_CACHE:-$HOME/.cache/restaurant-web}
prefix=$(bash scripts/web-libraries.sh "$cache" | tail -1)

# The game's objects are cached too (ccache, in the same folder unless one is set up already), so
# a fresh checkout compiles only what changed.
export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DRESTAURANT_WERROR="${RESTAURANT_WERROR:-OFF}" \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch"
cmake --build build-web --target restaurant -j "${JOBS:-$(nproc)}"
echo "web.sh: the game is in build-web/site/"
[ $build_only -eq 1 ] && exit 0

echo "web.sh: serving on http://127.0.0.1:$port/index.html (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
