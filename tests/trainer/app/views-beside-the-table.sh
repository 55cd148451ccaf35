#!/usr/bin/env bash
# With a window manager (openbox) or none, on a screen of the given size: the review (F8), the
# progress (Ctrl+P) and the chart (Ctrl+T) open beside the table at their first showing, each in a
# trainer of its own. Docked, the window with its frame stays on the screen; as a window of its
# own, a view stands on the screen, clear of the menu bar and of the cards (the left three fifths
# of the table, less the margin between them and the right column). The progress, docked then by
# a double click on its title, leaves the window on the screen, grown by its width where there is
# room. A view docked at its opening gives that room back when it is closed.
# Usage: views-beside-the-table.sh <tarvello-trainer> <trainer_record_hands> <width>x<height> [openbox|none]
set -uo pipefail
trainer=$1
record_hands=$2
size=$3
screen_width=${size%x*}
screen_height=${size#*x}
manager=${4:-openbox}

source "$(dirname "$0")/../../../scripts/lib.sh"
source "$(dirname "$0")/../../scripts/frames.sh"
require_command xdotool xdotool
require_command xwininfo x11-utils
make_work_dir
trainer_pid=
kill_at_exit trainer_pid
start_private_xvfb "$size"
if [ "$manager" = none ]; then
  no_window_manager=1
else
  start_window_manager
fi

export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_DATA_HOME/tarvello/tarvello-trainer"
# Mistakes for the review to list.
"$record_hands" "$XDG_DATA_HOME/tarvello/tarvello-trainer/history.sqlite" 40 11 >/dev/null || fail "recording hands"

failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
on_screen() {  # on_screen: the frame last read lies on the screen
  [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] && [ $((frame_x + frame_width)) -le "$screen_width" ] &&
    [ $((frame_y + frame_height)) -le "$screen_height" ]
}
clear_of_the_table() {  # clear_of_the_table: the frame last read leaves the cards and the menu bar
  local cards_right=$((table_x + table_width * 3 / 5 - 20)) menu_bottom=$((table_y + 15))
  [ "$frame_x" -ge "$cards_right" ] || [ "$frame_y" -ge $((table_y + table_height)) ] ||
    { echo "     at $frame_x,$frame_y: over the cards, left of $cards_right"; return 1; }
  [ "$frame_y" -ge "$menu_bottom" ] || [ "$frame_x" -ge $((table_x + table_width)) ] ||
    { echo "     at $frame_x,$frame_y: over the menu bar, above $menu_bottom"; return 1; }
}

for view in review:F8:'^Review$' progress:ctrl+p:'^Progress$' chart:ctrl+t:' chart$'; do
  IFS=: read -r what key name <<<"$view"
  LANG=C.UTF-8 "$trainer" --seed 7 >"$work/trainer.log" 2>&1 &
  trainer_pid=$!
  wait_for_window "$trainer_pid" '^Tarvello Trainer$'
  main=$window
  wait_for_frame "$main"
  check "$size, $manager: the window is on the screen" on_screen
  before_width=$frame_width
  xdotool windowfocus --sync "$main" key "$key"
  sleep 1
  view_window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
  wait_for_frame "$main"
  client_geometry "$main"
  table_x=$client_x table_y=$client_y table_width=$client_width table_height=$client_height
  echo "     $size, $manager, $what: the window at $frame_x,$frame_y, ${frame_width}x$frame_height"
  check "$size, $manager, $what: the window is on the screen" on_screen
  if [ -n "$view_window" ]; then
    wait_for_frame "$view_window"
    echo "     $what on its own at $frame_x,$frame_y, ${frame_width}x$frame_height"
    check "$size, $manager, $what: on the screen" on_screen
    check "$size, $manager, $what: clear of the cards and the menu bar" clear_of_the_table
    if [ "$what" = progress ]; then
      # A double click on its title docks it, beside the table: the window stays on the screen,
      # and grows by the progress's width (640) where the screen has that room.
      undocked_width=$table_width
      xdotool mousemove --sync $((frame_x + 40)) $((frame_y + 8)) click --repeat 2 --delay 80 1
      sleep 1
      check "$size, $manager, progress: docked by a double click on its title" \
        [ -z "$(xdotool search --onlyvisible --name "$name" 2>/dev/null)" ]
      wait_for_frame "$main"
      echo "     docked: the window at $frame_x,$frame_y, ${frame_width}x$frame_height"
      check "$size, $manager, progress docked: the window is on the screen" on_screen
      if [ $((screen_width - undocked_width)) -ge 700 ]; then
        check "$size, $manager, progress docked: the window grew by its width" \
          [ "$frame_width" -ge $((undocked_width + 600)) ]
      fi
    fi
  else
    echo "     $what docked"
    # Closed by its key, it gives back the room it took: the table keeps its own width.
    xdotool windowfocus --sync "$main" key "$key"
    sleep 1
    wait_for_frame "$main"
    echo "     $what closed: the window at $frame_x,$frame_y, ${frame_width}x$frame_height"
    check "$size, $manager, $what closed: the window is as wide as before" [ "$frame_width" -eq "$before_width" ]
  fi
  import -window root "$work/$what.png"
  kill "$trainer_pid"
  wait "$trainer_pid" 2>/dev/null
  trainer_pid=
done

if [ "$failures" -ne 0 ]; then
  cp "$work"/*.png "${TMPDIR:-/tmp}/" 2>/dev/null
  exit 1
fi
