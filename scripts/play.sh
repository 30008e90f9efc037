#!/usr/bin/env bash
# Builds the game alone (the play preset: release, no tests, benchmarks or fuzz targets) and
# plays it: scripts/play.sh [marrowfen options]. Options go to the game as they are, e.g.
# scripts/play.sh --headless --script moves.txt; relative paths are taken from the folder you
# run it in. Building says one line on standard error (the full log only when it fails), so
# the console's output on standard output stays clean.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/play"
log="$build/play-build.log"
(
  cd "$root"
  scripts/deps.sh
  mkdir -p "$build"
  # Configure once; the build itself re-runs CMake when a CMake file changes.
  if [[ ! -f "$build/build.ninja" ]]; then
    if ! cmake --preset play >"$log" 2>&1; then
      cat "$log" >&2
      exit 1
    fi
  fi
  echo "marrowfen: building the game (log: build/play/play-build.log)..." >&2
  if ! cmake --build --preset play >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
)
exec "$build/marrowfen" "$@"
