#!/usr/bin/env bash
# Checks the Debian packages Marrowfen builds with: scripts/deps.sh [fuzz]. With `fuzz` it
# also checks clang, which the libFuzzer build needs. Run as root, it installs the missing
# ones; otherwise it prints the one command that installs them and stops (exit 1).
# Everything it says goes to standard error, so a game's output stays clean.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libbenchmark-dev
          nlohmann-json3-dev libncurses-dev tmux)
if [[ "${1:-}" == "fuzz" ]]; then
  packages+=(clang)
fi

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
