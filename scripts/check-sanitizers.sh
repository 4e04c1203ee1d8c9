#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer in build-sanitize/ and runs the whole suite under them; any report fails its test.
# Leaks inside system libraries are suppressed by scripts/lsan.supp. JOBS=N runs N jobs at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build-sanitize
jobs=${JOBS:-$(nproc)}
# Warnings stay errors in the normal build; under the sanitizers' instrumentation GCC warns
# falsely (maybe-uninitialized inside std::variant).
cmake -S . -B "$build" -G Ninja -DRESTAURANT_SANITIZE=ON -DRESTAURANT_TESTS=ON -DRESTAURANT_BENCH=OFF -DRESTAURANT_WERROR=OFF
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# SDL unloads Mesa's GL driver when a window closes, so what the driver keeps for its lifetime
# would be reported from an unnamed module that no suppression can match. Preloaded, the driver
# stays mapped until the leak check, which then finds its memory still reachable.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
if [ -n "$driver" ]; then
  export LD_PRELOAD="$driver${LD_PRELOAD:+ $LD_PRELOAD}"
  ASAN_OPTIONS+=:verify_asan_link_order=0  # the driver comes before the sanitizer runtime
fi
ctest --test-dir "$build" --output-on-failure -j "$jobs"
