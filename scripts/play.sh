#!/usr/bin/env bash
# Builds Marrowfen (release preset) and plays it: scripts/play.sh [marrowfen options]
# Options go to the game as they are, e.g. scripts/play.sh --headless --script moves.txt;
# relative paths are taken from the folder you run it in. Build messages go to standard
# error, so the console's output on standard output stays clean.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
(
  cd "$root"
  scripts/deps.sh
  cmake --preset release >&2
  cmake --build --preset release >&2
)
exec "$root/build/release/marrowfen" "$@"
