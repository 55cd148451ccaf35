#!/usr/bin/env bash
# Takes the README's screenshots of the real window on a virtual display: after start-up and
# after a draw, at 100 % and at 200 % (QT_SCALE_FACTOR=2), clock pinned so the hand is the same;
# and the trainer's views in English and Japanese, dealt from a fixed seed.
# Run it by hand after a change to the window's look:
#   bash scripts/screenshots.sh <build folder> <output folder, e.g. docs>
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)

source "$(dirname "$0")/lib.sh"
require_command xdotool xdotool
require_command import imagemagick
find_faketime_lib

make_work_dir
game_pid=
kill_at_exit game_pid
for scale in 1 2; do
  start_private_xvfb "$((1024 * scale))x$((768 * scale))"
  (cd "$build/table" && exec env QT_SCALE_FACTOR=$scale FAKETIME='@2026-01-01 00:00:00' \
     TZ=UTC NO_FAKE_STAT=1 LD_PRELOAD="$faketime_lib" "$build/bin/tarvello" >/dev/null 2>&1) &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Tarvello$' | head -1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_top=$((Y + HEIGHT - 322 * scale))
  suffix=$([ "$scale" = 1 ] && echo "" || echo "-200")
  import -window "$window" "$out/window-start$suffix.png"
  # Mark cards 2 and 4, then draw.
  for point in "$((144 + 35)) $((33 + 199))" "$((368 + 35)) $((33 + 199))" "$((584 + 24 + 60)) $((33 + 168 + 30))"; do
    set -- $point
    xdotool mousemove --sync $((X + $1 * scale)) $((client_top + $2 * scale)) click 1
    sleep 0.3
  done
  sleep 0.7
  import -window "$window" "$out/window-draw$suffix.png"
  kill "$game_pid" "$xvfb_pid"
  wait "$game_pid" "$xvfb_pid" 2>/dev/null || true
  game_pid=
  xvfb_pid=
done
# The trainer, in English and in Japanese, on a history made by playing three sessions that miss
# less and less (trainer_record_hands, built with the tests), all in the work folder, not the
# player's: Practice after a mistake (seed 9's deal keeping only the last card), the Review of
# mistakes (F8), a Drill hand (F9), the Progress view (Ctrl+P, a window of its own) and the
# Bankroll view (Ctrl+B).
for lang in en ja; do
  locale=$([ "$lang" = ja ] && echo ja_JP.UTF-8 || echo C.UTF-8)
  data="$work/$lang/data"
  history="$data/tarvello/tarvello-trainer/history.sqlite"
  mkdir -p "$(dirname "$history")"
  for session in "101 2" "102 4" "103 12"; do
    set -- $session
    "$build/bin/trainer_record_hands" "$history" 150 "$1" "$2"
  done
  start_private_xvfb 1280x900
  LANG=$locale LC_ALL=$locale XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/$lang/config" \
    "$build/bin/tarvello-trainer" --seed 9 >/dev/null 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
  sleep 1
  xdotool windowfocus --sync "$window"
  xdotool key 5 Return
  sleep 1
  import -window "$window" "$out/trainer-practice-$lang.png"
  xdotool key F8
  sleep 1.5
  import -window root "$out/trainer-review-$lang.png"
  xdotool key F8 Return F9
  sleep 1.5
  import -window "$window" "$out/trainer-drill-$lang.png"
  xdotool key ctrl+p
  sleep 1.5
  import -window root "$out/trainer-progress-$lang.png"
  xdotool key ctrl+b
  sleep 2.5
  import -window root "$out/trainer-bankroll-$lang.png"
  kill "$game_pid" "$xvfb_pid"
  wait "$game_pid" "$xvfb_pid" 2>/dev/null || true
  game_pid=
  xvfb_pid=
done
ls -l "$out"/window-*.png "$out"/trainer-*.png
