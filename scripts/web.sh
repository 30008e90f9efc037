#!/usr/bin/env bash
# Builds the browser build of Marrowfen (preset web, Debian's emscripten) into build/web and
# serves its site, build/web/site, on this machine only:
#   scripts/web.sh [--port N] [--build-only]
# It prints the address to open; Ctrl-C stops the server. --build-only builds and stops.
set -euo pipefail

port=8080
build_only=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ && "$2" -ge 1 && "$2" -le 65535 ]] || {
        echo "scripts/web.sh: --port needs a port number (1 to 65535)" >&2
        exit 2
      }
      port="$2"
      shift 2
      ;;
    --build-only) build_only=1; shift ;;
    -h | --help)
      echo "usage: scripts/web.sh [--port N] [--build-only]"
      exit 0
      ;;
    *)
      echo "scripts/web.sh: unknown option \"$1\"; usage: scripts/web.sh [--port N] [--build-only]" >&2
      exit 2
      ;;
  esac
done

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/deps.sh web
# Debian's emscripten finds Debian's node modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
if [[ ! -f build/web/build.ninja ]]; then
  cmake --preset web >&2
fi
cmake --build --preset web >&2

if [[ $build_only -eq 1 ]]; then
  echo "The site is in build/web/site" >&2
  exit 0
fi
exec node scripts/serve_site.mjs build/web/site "$port"
