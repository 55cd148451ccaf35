#!/usr/bin/env bash
# Installs the Debian packages Tarvello needs to build, test and play, skipping those present.
# Usage: scripts/deps.sh [play|test]   (test, the default, adds the test and packaging tools)
set -euo pipefail

play_pkgs=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  fonts-ipafont-gothic fonts-dejavu-core
)
test_pkgs=(
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils libfaketime faketime imagemagick
  desktop-file-utils appstream dpkg-dev file lintian man-db groff-base
)

pkgs=("${play_pkgs[@]}")
if [ "${1:-test}" = test ]; then
  pkgs+=("${test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
