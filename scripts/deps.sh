#!/usr/bin/env bash
# Checks the Debian packages Marrowfen builds with: scripts/deps.sh [GROUP...]. Every build
# needs the base set; the groups add what one kind of build needs on top:
#   fuzz         clang, for the libFuzzer build;
#   web          emscripten and the header-only libraries, for the browser build;
#   web-tests    the browser build's tests: Debian's chromium and node with npm (the npm
#                packages themselves come from the lockfile, through `npm ci`).
# Run as root, it installs the missing ones; otherwise it prints the one command that
# installs them and stops (exit 1). Everything it says goes to standard error, so a game's
# output stays clean.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev
          nlohmann-json3-dev libfmt-dev libfast-float-dev libncurses-dev tmux)
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang) ;;
    web) packages+=(emscripten) ;;
    web-tests)
      packages+=(chromium)
      # node and npm may come from elsewhere than Debian (a newer Node.js); any will do.
      command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
      ;;
    *)
      echo "scripts/deps.sh: unknown group \"$group\" (fuzz, web, web-tests)" >&2
      exit 2
      ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ "$(id -u)" -ne 0 ]]; then
  echo "Marrowfen needs these packages: ${missing[*]}. Install them with:" >&2
  echo "sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# Standard input may be a script meant for the game; apt-get must not read it.
apt-get update </dev/null >&2
apt-get install -y "${missing[@]}" </dev/null >&2
