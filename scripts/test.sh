#!/usr/bin/env bash
# Builds Marrowfen and runs every test: scripts/test.sh [PRESET]
# PRESET is debug (the default), release or asan-ubsan; the build goes to build/PRESET.
set -euo pipefail

preset="${1:-debug}"
case "$preset" in
  debug | release | asan-ubsan) ;;
  *)
    echo "usage: scripts/test.sh [debug|release|asan-ubsan]" >&2
    exit 2
    ;;
esac

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
