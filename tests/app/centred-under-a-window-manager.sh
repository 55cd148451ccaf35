#!/usr/bin/env bash
# Under a window manager the main window is centred on the desktop and the version dialog on the
# screen as they stand there, frame included: the frame's left and top edges are at
# (screen - frame) / 2 by integer division.
# Usage: centred-under-a-window-manager.sh <tarvello binary> <card table folder>
set -uo pipefail
game=$1
table=$2

source "$(dirname "$0")/../../scripts/lib.sh"
source "$(dirname "$0")/../scripts/frames.sh"
require_command xdotool xdotool
require_command xwininfo x11-utils

make_work_dir
game_pid=
kill_at_exit game_pid
start_private_xvfb 1024x768
start_window_manager

(cd "$table" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
centred() {  # centred <window>: its frame stands in the middle of the 1024 x 768 screen
  frame_geometry "$1" || return 1
  local want_x=$(((1024 - frame_width) / 2)) want_y=$(((768 - frame_height) / 2))
  echo "     frame at $frame_x,$frame_y, ${frame_width}x$frame_height; centred at $want_x,$want_y"
  [ "$frame_x" -eq "$want_x" ] && [ "$frame_y" -eq "$want_y" ]
}

wait_for_window "$game_pid" '^Tarvello$'
main=$window
wait_for_frame "$main"
check "the main window is centred on the desktop" centred "$main"

# "バージョン情報", the menu bar's second entry: the bar lies above the client area's 322 rows.
client_geometry "$main"
xdotool mousemove --sync $((client_x + 100)) $((client_y + (client_height - 322) / 2)) click 1
wait_for_window "$game_pid" '^バージョン情報$'
about=$window
wait_for_frame "$about"
check "the version dialog is centred on the screen" centred "$about"

if [ "$failures" -ne 0 ]; then
  import -window root "${TMPDIR:-/tmp}/tarvello-centred-failure.png" 2>/dev/null
  cat "$work/game.log"
  exit 1
fi
