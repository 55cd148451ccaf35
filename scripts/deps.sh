#!/usr/bin/env bash
# Installs the Debian packages Tarvello needs to build, test and play, skipping those present.
# Usage: scripts/deps.sh [play|test]   (test, the default, adds the test and packaging tools)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

play_pkgs=(
  build-essential cmake pkg-config
  # Qt Charts (the trainer's progress chart) finds Qt OpenGL's CMake files, which its -dev package
  # does not pull in.
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  libcli11-dev nlohmann-json3-dev libfmt-dev libgmp-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  fonts-ipafont-gothic fonts-dejavu-core
)
test_pkgs=(
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev
  # The fuzz build's compiler and the sanitizer and libFuzzer runtime of the same version.
  clang-14 libclang-rt-14-dev
  xvfb xauth xdotool x11-utils libfaketime faketime imagemagick
  # A small window manager: frames and window placement as a desktop has them.
  openbox
  desktop-file-utils appstream dpkg-dev file lintian man-db groff-base jq
)

pkgs=("${play_pkgs[@]}")
if [ "${1:-test}" = test ]; then
  pkgs+=("${test_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  package_installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
