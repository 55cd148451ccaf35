#!/usr/bin/env bash
# Without a reachable display the program says so in plain words on stderr and ends with exit
# code 1, instead of Qt's abort.
# Usage: no-display.sh <tarvello binary>
set -uo pipefail
game=$1
source "$(dirname "$0")/../../scripts/lib.sh"
make_work_dir
cd "$work"

failures=0
# No display named at all; a display named but with no server behind it.
for display in none :99.7; do
  if [ "$display" = none ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$game" 2>"$work/err"
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY="$display" "$game" 2>"$work/err"
  fi
  status=$?
  if [ "$status" -eq 1 ] && grep -q 'no graphical display' "$work/err" && ! grep -qi 'abort' "$work/err"; then
    echo "ok   display $display: plain message, exit code 1"
  else
    echo "FAIL display $display: exit code $status, stderr:"
    cat "$work/err"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
