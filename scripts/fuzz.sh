#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each one for a minute.
#   bash scripts/fuzz.sh [SECONDS [TARGET...]]      TARGET: script language save scene notifications command_line
# Each run starts from the committed seeds in fuzz/corpus/TARGET (and the game's own files of that
# kind), which it only reads; what it learns goes to build-fuzz/corpus/TARGET. An input that
# crashes a parser is saved as build-fuzz/crashes/TARGET-crash-*, and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script language save scene notifications command_line)

declare -A seeds=(
  [script]="tests/e2e"
  [language]="data/Languages"
  [save]=""
  [scene]="data/scenes"
  [notifications]=""
  [command_line]=""
)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESTAURANT_FUZZ=ON -DRESTAURANT_TESTS=OFF -DRESTAURANT_BENCH=OFF
cmake --build build-fuzz -j 8 --target "${targets[@]/#/fuzz_}"

mkdir -p build-fuzz/crashes
failed=()
for target in "${targets[@]}"; do
  [[ -v "seeds[$target]" ]] || { echo "fuzz.sh: unknown target $target" >&2; exit 2; }
  mkdir -p "build-fuzz/corpus/$target"
  echo "== fuzz_$target for ${seconds}s"
  # shellcheck disable=SC2086  # the extra seed folder is one word or none
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/crashes/$target-" \
      "build-fuzz/corpus/$target" "fuzz/corpus/$target" ${seeds[$target]}; then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: crashes in ${failed[*]} (inputs in build-fuzz/crashes/)" >&2
  exit 1
fi
echo "fuzz.sh: no crashes in ${targets[*]}"
