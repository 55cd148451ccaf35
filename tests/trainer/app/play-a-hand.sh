#!/usr/bin/env bash
# The real trainer on a virtual X display, driven by keys only: the seeded deal is on screen (the
# game's own card faces, as the table deals them for that seed), 1 2 3 and Enter hold three cards
# and draw the next two deck cards into positions 4 and 5, the draw is saved in the statistics
# file, Space deals again and Ctrl+Q ends the program with exit code 0.
# Usage: play-a-hand.sh <tarvello-trainer> <expected_deal> <card table folder>
set -uo pipefail
trainer=$1
expected_deal=$2
table=$3

source "$(dirname "$0")/../../../scripts/lib.sh"
require_command xdotool xdotool
for tool in import compare convert; do
  require_command "$tool" imagemagick
done
make_work_dir
trainer_pid=
kill_at_exit trainer_pid
start_private_xvfb 1280x900

seed=20261215
mapfile -t cards < <("$expected_deal" "$seed" "$table/Card.dat")
[ "${#cards[@]}" -eq 7 ] || fail "expected_deal gave ${#cards[@]} lines"

export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
LANG=C.UTF-8 "$trainer" --seed "$seed" >"$work/trainer.log" 2>&1 &
trainer_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tarvello Trainer$' | head -1)
[ -n "$window" ] || { cat "$work/trainer.log"; fail "no window named Tarvello Trainer"; }
xdotool windowfocus --sync "$window"

failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
shot() { import -window root "$work/screen.png"; }
# The trainer draws its faces with the card table's own painting code, at the table's size in a
# window of this size, but in full colour and with the window's grey at the rounded corners: a
# face matches the table's picture (256 colours, green corners) but for its corners (about 60
# pixels; another card differs in thousands).
near=150
face_at() {  # face_at <x> <y> <picture>: the 110 x 171 face at x,y of the screen is the picture
  convert "$work/screen.png" -crop "110x171+$1+$2" +repage "$work/crop.png"
  local differing
  differing=$(compare -metric AE -fuzz 10% "$work/crop.png" "$3" null: 2>&1)
  [ "${differing%% *}" -le "$near" ] 2>/dev/null
}

# Card 1 lies near the window's top left, under the menu bar; find its exact place once, then the
# others follow at the layout's fixed pitch.
shot
eval "$(xdotool getwindowgeometry --shell "$window")"
card_x=
convert "$work/screen.png" -crop "$((110 + 40))x$((171 + 60))+$X+$Y" +repage "$work/corner.png"
found=$(compare -metric AE -fuzz 10% -dissimilarity-threshold 1000000 -subimage-search "$work/corner.png" "$table/${cards[0]}" null: 2>&1)
if [[ "$found" =~ ^([0-9]+)\ @\ ([0-9]+),([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -le "$near" ]; then
  card_x=$((X + BASH_REMATCH[2]))
  card_y=$((Y + BASH_REMATCH[3]))
fi
check "card 1 of the seeded deal (${cards[0]}) is on screen" [ -n "$card_x" ]
[ -n "$card_x" ] || { cp "$work/screen.png" "${TMPDIR:-/tmp}/tarvello-trainer-e2e-failure.png"; exit 1; }
pitch=122  # the card's width with its frame (118) and the row's spacing (4)
for n in 2 3 4 5; do
  check "card $n is ${cards[$((n - 1))]}" face_at $((card_x + (n - 1) * pitch)) "$card_y" "$table/${cards[$((n - 1))]}"
done

xdotool key 1 2 3 Return
sleep 1
shot
check "card 3 kept" face_at $((card_x + 2 * pitch)) "$card_y" "$table/${cards[2]}"
check "card 4 drawn: ${cards[5]}" face_at $((card_x + 3 * pitch)) "$card_y" "$table/${cards[5]}"
check "card 5 drawn: ${cards[6]}" face_at $((card_x + 4 * pitch)) "$card_y" "$table/${cards[6]}"
# Recorded a moment after the draw: the history, exported while the trainer runs, holds the hand.
sleep 0.5
"$trainer" --export-history - >"$work/history.csv" 2>>"$work/trainer.log"
check "the draw is in the history" [ "$(wc -l <"$work/history.csv")" = 2 ]
check "the hand recorded keeps cards 1 to 3" grep -q ",$seed,1,.*,11100," "$work/history.csv"

xdotool key space
sleep 0.5
xdotool key ctrl+q
status=
for _ in $(seq 50); do
  if ! kill -0 "$trainer_pid" 2>/dev/null; then
    wait "$trainer_pid"; status=$?; trainer_pid=; break
  fi
  sleep 0.1
done
check "Ctrl+Q ends the program with exit code 0" [ "$status" = 0 ]

if [ "$failures" -gt 0 ]; then
  cp "$work/screen.png" "${TMPDIR:-/tmp}/tarvello-trainer-e2e-failure.png"
  echo "$failures check(s) failed; screen saved as ${TMPDIR:-/tmp}/tarvello-trainer-e2e-failure.png"
  cat "$work/trainer.log"
  exit 1
fi
echo "all checks passed"
