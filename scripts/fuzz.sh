#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) under libFuzzer for a while each:
#   scripts/fuzz.sh [-t SECONDS] [fuzz_NAME ...]      (default 180 seconds a target)
# Builds with clang in build/fuzz, every library instrumented. Each target starts from its
# checked-in seed corpus (fuzz/corpus/NAME) and keeps what it finds in build/fuzz/corpus/NAME;
# a crash leaves its input in build/fuzz/artifacts/ and makes the script exit 1.
set -euo pipefail

seconds=180
if [[ "${1:-}" == "-t" ]]; then
  seconds="${2:?usage: scripts/fuzz.sh [-t SECONDS] [fuzz_NAME ...]}"
  shift 2
fi

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/deps.sh fuzz

build=build/fuzz
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMARROWFEN_FUZZ=ON -DMARROWFEN_BENCH=OFF >/dev/null
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$target-" "$corpus" "fuzz/corpus/$target" \
      2>"$build/$target.log"; then
    failed+=("$target")
    tail -n 40 "$build/$target.log"
  fi
  grep -E "^#[0-9]+.*(DONE|cov:)" "$build/$target.log" | tail -n 1 || true
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
echo "fuzzing found no fault in ${#targets[@]} targets"
