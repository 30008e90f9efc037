#!/usr/bin/env bash
# The browser build's benchmarks beside the native build's, in one run:
#   scripts/web-bench.sh
# Builds the release preset's bench_survival and the web preset (site and bench/web), then
# bench/web_bench.mjs times both in this machine's chromium and prints the figures.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/deps.sh web web-tests
cmake --preset release >&2
cmake --build --preset release --target bench_survival >&2
scripts/web.sh --build-only
(cd tests/web && { [[ -d node_modules ]] || npm ci --no-audit --no-fund >&2; })
exec node bench/web_bench.mjs
