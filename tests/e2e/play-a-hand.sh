#!/usr/bin/env bash
# Plays one hand with the real program on a virtual X display, the clock pinned so the deal is
# known: checks the five cards, the marks, a double click, the draw (cards, banner, main button)
# against the card table's pictures, and that "終了" ends the program with exit code 0.
# Usage: play-a-hand.sh <tarvello> <expected_deal> <card table folder>
set -uo pipefail
game=$1
expected_deal=$2
table=$3

source "$(dirname "$0")/../../scripts/lib.sh"
require_command xdotool xdotool
for tool in import compare convert; do
  require_command "$tool" imagemagick
done
find_faketime_lib

make_work_dir
game_pid=
kill_at_exit game_pid
start_private_xvfb

# 2026-01-01 00:00:00 UTC: the seed the program takes from the clock.
seed=1767225600
mapfile -t cards < <("$expected_deal" "$seed" "$table/Card.dat")
[ "${#cards[@]}" -eq 7 ] || { echo "FAIL: expected_deal gave ${#cards[@]} lines"; exit 1; }

# A sanitizer build wants its runtime first among the preloaded libraries.
preload=$faketime_lib
asan_lib=$(ldd "$game" | awk '/libasan/ { print $3 }')
[ -n "$asan_lib" ] && preload="$asan_lib:$preload"

(cd "$table" && exec env FAKETIME='@2026-01-01 00:00:00' TZ=UTC NO_FAKE_STAT=1 \
   LD_PRELOAD="$preload" "$game" >"$work/game.log" 2>&1) &
game_pid=$!

window=$(timeout 20 xdotool search --sync --name '^Tarvello$' | head -1)
[ -n "$window" ] || { echo "FAIL: no window named Tarvello"; cat "$work/game.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# No window manager here, so no frame: the client area is the window's lowest 322 rows.
left=$X
top=$((Y + HEIGHT - 322))
echo "window at $X,$Y, ${WIDTH}x$HEIGHT; client area from $left,$top"

failures=0
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

shot() { import -window root "$work/screen.png"; }
pixel() {  # pixel <client x> <client y> -> "r,g,b"
  convert "$work/screen.png" -crop "1x1+$((left + $1))+$((top + $2))" +repage \
    -format '%[fx:round(255*r)],%[fx:round(255*g)],%[fx:round(255*b)]' info:
}
wait_pixel() {  # wait_pixel <x> <y> <r,g,b>: the screen shows it within a few seconds
  for _ in $(seq 50); do
    shot
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.1
  done
  echo "     pixel at $1,$2 is $(pixel "$1" "$2"), wanted $3"
  return 1
}
same_picture() {  # same_picture <client x> <y> <width> <height> <picture file>
  convert "$work/screen.png" -crop "${3}x${4}+$((left + $1))+$((top + $2))" +repage "$work/crop.png"
  convert "$5" -crop "${3}x${4}+0+0" +repage "$work/want.png"
  local differing
  differing=$(compare -metric AE "$work/crop.png" "$work/want.png" null: 2>&1)
  [ "$differing" = 0 ] || { echo "     $differing pixels differ from $5"; return 1; }
}
click() {  # click <client x> <client y> [repeat]
  # At a player's pace: a click that follows another within the double-click time would count
  # as the second half of a double click, even on another control.
  sleep 0.5
  xdotool mousemove --sync $((left + $1)) $((top + $2)) click --repeat "${3:-1}" --delay 40 1
}
card_x() { echo $((8 + 112 * ($1 - 1))); }  # Panel1 lies at 0,33 in the client area
mark_x() { echo $((32 + 112 * ($1 - 1))); }

olive=128,128,0
yellow=255,255,0
banner=255,255,128

check "the first hand shows HOLD on olive" wait_pixel "$(($(mark_x 1) + 4))" $((33 + 184 + 4)) "$olive"
for n in 1 2 3 4 5; do
  check "card $n is ${cards[$((n - 1))]}" same_picture "$(card_x "$n")" $((33 + 8)) 110 171 "$table/${cards[$((n - 1))]}"
  check "mark $n is olive" [ "$(pixel "$(($(mark_x "$n") + 4))" $((33 + 184 + 4)))" = "$olive" ]
done
check "no banner over the cards" [ "$(pixel 100 $((33 + 100)))" != "$banner" ]

# Mark 2 by its panel, 4 by its card; a quick double click on card 5 toggles it once.
click $(($(mark_x 2) + 35)) $((33 + 199))
click $(($(card_x 4) + 55)) $((33 + 150))
click $(($(card_x 5) + 55)) $((33 + 150)) 2
check "mark 2 turns yellow" wait_pixel "$(($(mark_x 2) + 4))" $((33 + 184 + 4)) "$yellow"
check "mark 4 turns yellow" wait_pixel "$(($(mark_x 4) + 4))" $((33 + 184 + 4)) "$yellow"
check "a double click on card 5 marks it once" wait_pixel "$(($(mark_x 5) + 4))" $((33 + 184 + 4)) "$yellow"
check "mark 1 stays olive" [ "$(pixel "$(($(mark_x 1) + 4))" $((33 + 184 + 4)))" = "$olive" ]
# Unmark 5 again, so the draw replaces exactly positions 2 and 4.
click $(($(mark_x 5) + 35)) $((33 + 199))
check "mark 5 back to olive" wait_pixel "$(($(mark_x 5) + 4))" $((33 + 184 + 4)) "$olive"

# The draw: the banner (96..473 x 64..105 on the table) covers the cards below their top 56
# rows. The main button lies at 24,168 on the payout panel (584,33), its lowest rows cut off.
click $((584 + 24 + 60)) $((33 + 168 + 30))
check "the result banner shows" wait_pixel 100 $((33 + 100)) "$banner"
check "card 2 is the next deck card ${cards[5]}" same_picture "$(card_x 2)" $((33 + 8)) 110 56 "$table/${cards[5]}"
check "card 4 is the one after ${cards[6]}" same_picture "$(card_x 4)" $((33 + 8)) 110 56 "$table/${cards[6]}"
check "card 1 is unchanged above the banner" same_picture "$(card_x 1)" $((33 + 8)) 110 56 "$table/${cards[0]}"
check "the main button shows NEW_BOT1.BMP" same_picture $((584 + 24)) $((33 + 168)) 123 55 "$table/NEW_BOT1.BMP"

# The next press deals: banner gone, the button shows CH_BOT1.BMP, marks back to HOLD.
click $((584 + 24 + 60)) $((33 + 168 + 30))
check "marks back to HOLD after the deal" wait_pixel "$(($(mark_x 2) + 4))" $((33 + 184 + 4)) "$olive"
check "no banner over the cards" [ "$(pixel 100 $((33 + 100)))" != "$banner" ]
check "the main button shows CH_BOT1.BMP" same_picture $((584 + 24)) $((33 + 168)) 123 55 "$table/CH_BOT1.BMP"

# "終了" in "ファイル": the menu bar lies above the client area, its first entry at the left.
menu_y=$(((Y + top) / 2 - top))
click 20 "$menu_y"
# The drop-down is a window of its own; its only entry is "終了".
popup=
for _ in $(seq 50); do
  popup=$(xdotool search --onlyvisible --class tarvello 2>/dev/null | grep -vx "$window" | head -1)
  [ -n "$popup" ] && break
  sleep 0.1
done
check "ファイル opens its drop-down" [ -n "$popup" ]
if [ -n "$popup" ]; then
  eval "$(xdotool getwindowgeometry --shell "$popup" | sed 's/^/POPUP_/')"
  xdotool mousemove --sync $((POPUP_X + POPUP_WIDTH / 2)) $((POPUP_Y + POPUP_HEIGHT / 2)) click 1
fi
status=
for _ in $(seq 50); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    game_pid=
    break
  fi
  sleep 0.1
done
check "終了 ends the program with exit code 0" [ "$status" = 0 ]

if [ "$failures" -gt 0 ]; then
  import -window root "$work/failure.png" && cp "$work/failure.png" "${TMPDIR:-/tmp}/tarvello-e2e-failure.png"
  echo "$failures check(s) failed; screen saved as ${TMPDIR:-/tmp}/tarvello-e2e-failure.png"
  cat "$work/game.log"
  exit 1
fi
echo "all checks passed"
