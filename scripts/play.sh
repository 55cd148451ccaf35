#!/usr/bin/env bash
# Builds Tarvello and starts it from the generated card table folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh play
cmake -S . -B build -DTARVELLO_TESTS=OFF -DTARVELLO_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target tarvello
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Tarvello needs a graphical desktop: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  echo "Start it from a desktop session, or under a virtual one: xvfb-run -a bash scripts/play.sh" >&2
  exit 1
fi
cd build/table
exec ../bin/tarvello
