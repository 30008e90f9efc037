#!/usr/bin/env bash
# Builds the browser build and plays it in Debian's chromium (headless) through
# playwright-core: scripts/web-test.sh. The npm packages come from tests/web's lockfile
# (npm ci); chromium is the one on PATH (or CHROMIUM=/path/to/chromium). Screenshots of
# every screen reached go to build/web/screenshots.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/deps.sh web web-tests
scripts/web.sh --build-only
(
  cd tests/web
  # Only when the lockfile changed: npm ci starts from nothing every time.
  if [[ ! -f node_modules/.package-lock.json || package-lock.json -nt node_modules/.package-lock.json ]]; then
    npm ci --no-audit --no-fund >&2
  fi
  node --test --test-concurrency=1 web.test.mjs
)
echo "Screenshots of the screens reached: build/web/screenshots/"
