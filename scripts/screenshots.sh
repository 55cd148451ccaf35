#!/usr/bin/env bash
# Takes the README's screenshots of the real window on a virtual display: after start-up and
# after a draw, at 100 % and at 200 % (QT_SCALE_FACTOR=2), clock pinned so the hand is the same;
# and the trainer's views in English and Japanese, at 100 % and at 200 %, dealt from fixed seeds:
# this table's, and another game chosen (a deuce on the table, its chart, its bankroll).
# Run it by hand after a change to the window's look:
#   bash scripts/screenshots.sh <build folder> <output folder, e.g. docs>
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)

source "$(dirname "$0")/lib.sh"
require_command xdotool xdotool
require_command import imagemagick
require_command compare imagemagick
require_command convert imagemagick
require_command identify imagemagick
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
# player's; each run starts from a copy of that history and from no settings, so every picture
# is of the same state. The display is 1280 x 900, twice that at 200 %.
screen_width=1280
screen_height=900
history_made=$work/history.sqlite
for session in "101 2" "102 4" "103 12"; do
  set -- $session
  "$build/bin/trainer_record_hands" "$history_made" 150 "$1" "$2"
done

# Starts the trainer in LANG at scale with the given options, on a display of its own, and sets
# window to its main window.
start_trainer() {
  local locale home=$work/run
  locale=$([ "$lang" = ja ] && echo ja_JP.UTF-8 || echo C.UTF-8)
  rm -rf "$home"
  mkdir -p "$home/data/tarvello/tarvello-trainer" "$home/config"
  cp "$history_made" "$home/data/tarvello/tarvello-trainer/history.sqlite"
  start_private_xvfb "$((screen_width * scale))x$((screen_height * scale))"
  # Out of the way: a pointer over the window would open tooltips.
  xdotool mousemove $((screen_width * scale - 1)) $((screen_height * scale - 1))
  LANG=$locale LC_ALL=$locale QT_SCALE_FACTOR=$scale XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" "$build/bin/tarvello-trainer" "$@" >/dev/null 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" | head -1 || true)
  [ -n "$window" ] || fail "the trainer showed no window"
  xdotool windowfocus --sync "$window"
}

stop_trainer() {
  kill "$game_pid" "$xvfb_pid"
  wait "$game_pid" "$xvfb_pid" 2>/dev/null || true
  game_pid=
  xvfb_pid=
}

# The trainer's pictures take the screen as it is, cut to the box around the trainer's own windows
# (a dock that floats has a window of its own) and clear where none of them is, so that no bare
# screen shows between them.
take_screen() {
  local id left='' top='' right=0 bottom=0 rectangles=()
  for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -gt 1 ] && [ "$HEIGHT" -gt 1 ] || continue
    rectangles+=(-draw "rectangle $X,$Y $((X + WIDTH - 1)),$((Y + HEIGHT - 1))")
    if [ -z "$left" ] || [ "$X" -lt "$left" ]; then left=$X; fi
    if [ -z "$top" ] || [ "$Y" -lt "$top" ]; then top=$Y; fi
    if [ $((X + WIDTH)) -gt "$right" ]; then right=$((X + WIDTH)); fi
    if [ $((Y + HEIGHT)) -gt "$bottom" ]; then bottom=$((Y + HEIGHT)); fi
  done
  [ -n "$left" ] || fail "the trainer shows no window"
  import -window root "$work/screen.png"
  convert "$work/screen.png" \( +clone -fill black -colorize 100 -fill white "${rectangles[@]}" \) \
    -alpha off -compose CopyOpacity -composite \
    -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$1"
}

# Presses KEYS, then waits until the screen has changed and two pictures 0.4 s apart agree but
# for a text cursor's blink, and keeps that one as FILE. After 15 s it keeps what it has and says so.
shoot_after() {
  local file=$1 difference
  shift
  take_screen "$work/before.png"
  [ $# -eq 0 ] || xdotool key --delay 150 "$@"
  cp "$work/before.png" "$work/last.png"
  for _ in $(seq 38); do
    sleep 0.4
    take_screen "$work/now.png"
    difference=$(compare -metric AE "$work/before.png" "$work/now.png" null: 2>&1 || true)
    if [ "$difference" != 0 ] || [ $# -eq 0 ]; then
      difference=$(compare -metric AE "$work/last.png" "$work/now.png" null: 2>&1 || true)
      if [[ $difference =~ ^[0-9]+$ ]] && [ "$difference" -le $((100 * scale * scale)) ]; then
        keep_picture "$work/now.png" "$file"
        return 0
      fi
    fi
    mv "$work/now.png" "$work/last.png"
  done
  echo "warning: $(basename "$file") did not settle within 15 s; kept as it stood" >&2
  keep_picture "$work/last.png" "$file"
}

# Writes the picture smaller: no alpha channel where nothing is clear, zlib's best compression.
keep_picture() {
  local opaque
  opaque=$(identify -format '%[opaque]' "$1")
  if [ "${opaque,,}" = true ]; then
    convert "$1" -alpha off -quality 95 "$2"
  else
    convert "$1" -quality 95 "$2"
  fi
}

# Another game, chosen at start (at 100 % only): its charts are made first, and its name joins
# the window's title when it is dealt. Seed 9's first deal of it holds the two of hearts, a wild card.
other_game=deuces-wild-full-pay
other_seed=9
for lang in en ja; do
  for scale in 1 2; do
    suffix=$lang$([ "$scale" = 1 ] || echo -200)
    # This table: Practice after a mistake (seed 9's deal keeping only the last card), the Review
    # of mistakes (F8), a Drill hand (F9), the Progress view (Ctrl+P) and, Progress closed again,
    # the Bankroll view (Ctrl+B).
    start_trainer --seed 9
    shoot_after "$work/start.png"
    shoot_after "$out/trainer-practice-$suffix.png" 5 Return
    shoot_after "$out/trainer-review-$suffix.png" F8
    shoot_after "$out/trainer-drill-$suffix.png" F8 Return F9
    shoot_after "$out/trainer-progress-$suffix.png" ctrl+p
    shoot_after "$out/trainer-bankroll-$suffix.png" ctrl+p ctrl+b
    stop_trainer
    [ "$scale" = 1 ] || continue
    # Deuces wild: the first deal, with a deuce in it, the chart dock (Ctrl+T) and, the chart
    # closed again, the Bankroll view of that game.
    start_trainer --game "$other_game" --seed "$other_seed"
    for _ in $(seq 120); do
      [[ $(xdotool getwindowname "$window") == *" — "* ]] && break
      kill -0 "$game_pid" 2>/dev/null || fail "the trainer ended while making the charts of $other_game"
      sleep 0.25
    done
    [[ $(xdotool getwindowname "$window") == *" — "* ]] || fail "the charts of $other_game took over 30 s"
    shoot_after "$out/trainer-game-$suffix.png"
    shoot_after "$out/trainer-game-chart-$suffix.png" ctrl+t
    shoot_after "$out/trainer-game-bankroll-$suffix.png" ctrl+t ctrl+b
    stop_trainer
  done
done
ls -l "$out"/window-*.png "$out"/trainer-*.png
