#!/usr/bin/env bash
# A start-up that fails with one of the program's errors shows exactly one message box captioned
# "Tarvello", never a window, and ends with exit code 0 once the box is dismissed with Enter.
# The real binary runs on a private Xvfb display, in folders made here from the card table.
# Usage: startup-failure.sh <tarvello binary> <card table folder>
set -euo pipefail
game=$1
table=$2

source "$(dirname "$0")/../../scripts/lib.sh"
require_command xdotool xdotool
require_command xwininfo x11-utils
require_command xprop x11-utils

make_work_dir
game_pid=
kill_at_exit game_pid
start_private_xvfb
root=$(printf '%d' "$(xwininfo -root | awk '/Window id:/ {print $4}')")

# The visible top-level windows, the root excluded.
windows() {
  xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | grep -vx "$root" || true
}

# The failing folders: no card file; a card file that ends after 16 records; a card file whose
# pictures are missing, so the first deal cannot show its cards; a FIFO with no writer and a
# folder in place of the card file, which must not be waited on.
mkdir -p "$work/empty" "$work/short" "$work/nopictures" "$work/fifo" "$work/folder/Card.dat"
head -n 16 "$table/Card.dat" >"$work/short/Card.dat"
cp "$table/Card.dat" "$work/nopictures/Card.dat"
mkfifo "$work/fifo/Card.dat"

failures=0
for case in empty short nopictures fifo folder; do
  (cd "$work/$case" && exec "$game") &
  game_pid=$!
  seen=()       # every visible window seen while the program ran
  box=
  pressed=0
  name=
  kind=
  for tick in $(seq 300); do
    for w in $(windows); do
      [[ " ${seen[*]} " == *" $w "* ]] || seen+=("$w")
    done
    if [ ${#seen[@]} -gt 0 ] && [ -z "$box" ]; then
      box=${seen[0]}
      name=$(xdotool getwindowname "$box" 2>/dev/null || true)
      kind=$(xprop -id "$box" _NET_WM_WINDOW_TYPE 2>/dev/null || true)
      pressed=$tick
      sleep 0.3   # a second window, if any, would show now
    elif [ -n "$box" ] && [ $(((tick - pressed) % 10)) -eq 1 ]; then
      # Enter on the box; again every second while it is up, in case a busy machine lost the key
      # before the box took the keyboard.
      xdotool windowfocus "$box" key Return 2>/dev/null || true
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  status=0
  if kill -0 "$game_pid" 2>/dev/null; then
    echo "FAIL $case: still running after Enter on the message box"
    failures=$((failures + 1))
    kill "$game_pid"
    wait "$game_pid" || true
    game_pid=
    continue
  fi
  wait "$game_pid" || status=$?
  game_pid=

  problems=()
  [ -n "$box" ] || problems+=("no message box appeared")
  [ ${#seen[@]} -le 1 ] || problems+=("${#seen[@]} windows appeared: ${seen[*]}")
  if [ -n "$box" ]; then
    [ "$name" = "Tarvello" ] || problems+=("the box is captioned '$name'")
    # A message box is a dialog window; the main window (also captioned Tarvello) is not.
    [[ "$kind" == *_NET_WM_WINDOW_TYPE_DIALOG* ]] || problems+=("the window is no dialog ($kind)")
  fi
  [ "$status" -eq 0 ] || problems+=("exit code $status")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok   $case: one message box, no window, exit code 0"
  else
    echo "FAIL $case: ${problems[*]}"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
