#!/usr/bin/env bash
# The trainer's command line without a display: --help and --version answer (and fail when they
# cannot be written), a --seed that is no number or is given twice, Qt's own options and an unknown
# option say so in one line with exit code 2, no display is one line with exit code 1, and
# --export-history writes the hand history as CSV (exit 0) or says in one line why not (exit 1).
# Usage: command-line.sh <tarvello-trainer> <version> <trainer_record_hands>
set -uo pipefail
trainer=$1
version=$2
record_hands=$3
source "$(dirname "$0")/../../../scripts/lib.sh"
make_work_dir
cd "$work"
# The history lives in the data folder: one of the test's own.
export XDG_DATA_HOME="$work/data"
history="$XDG_DATA_HOME/tarvello/tarvello-trainer/history.sqlite"

failures=0
display=
expect() {  # expect <description> <exit code> <stderr lines> <output pattern> -- <arguments...>
  local what=$1 code=$2 lines=$3 pattern=$4
  shift 5
  local named=()
  [ -n "$display" ] && named=(DISPLAY="$display")
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${named[@]}" "$trainer" "$@" \
    >"$work/out" 2>"$work/err"
  local status=$? errlines
  errlines=$(wc -l <"$work/err")
  if [ "$status" -eq "$code" ] && [ "$errlines" -eq "$lines" ] && { [ -z "$pattern" ] || grep -qE -- "$pattern" "$work/out" "$work/err"; }; then
    echo "ok   $what"
  else
    echo "FAIL $what: exit code $status, stdout:"; cat "$work/out"; echo "stderr:"; cat "$work/err"
    failures=$((failures + 1))
  fi
}
expect "--version" 0 0 "^tarvello-trainer $version\$" -- --version
expect "--help" 0 0 "--seed <S>" -- --help
for seed in x 12a -3 4294967296 ""; do
  expect "--seed '$seed'" 2 1 "^tarvello-trainer: --seed wants a whole number" -- --seed "$seed"
done
expect "--seed twice" 2 1 "^tarvello-trainer: --seed is given more than once\$" -- --seed 1 --seed 2
expect "an unknown option" 2 1 "^tarvello-trainer: .*frobnicate" -- --frobnicate
expect "Qt's -platform" 2 1 "^tarvello-trainer: Qt's own options such as -platform are not taken" -- -platform offscreen
expect "Qt's -style" 2 1 "^tarvello-trainer: Qt's own options such as -style are not taken" -- -style=fusion
# --game: what is no preset and no file, or a file that is no game, is refused before any window.
expect "--game that is nothing" 2 1 "^tarvello-trainer: --game: 'no-such-game' is no preset" -- --game no-such-game
printf '%s\n' '{"format": "tarvello-game 1", "pays": [{"hand": "four deuces", "pays": 3}]}' >"$work/unwild.json"
expect "--game a file that is no game" 2 1 "^tarvello-trainer: --game: .*unwild.json: .*wild cards" -- --game "$work/unwild.json"
expect "--game twice" 2 1 "^tarvello-trainer: --game is given more than once\$" -- --game tarvello --game tarvello
full_device() {  # full_device <description> <arguments...>: output into a full device fails in one line
  local what=$1
  shift
  if "$trainer" "$@" >/dev/full 2>"$work/err"; then
    echo "FAIL $what into a full device exited 0"; failures=$((failures + 1))
  elif [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL $what into a full device: stderr:"; cat "$work/err"; failures=$((failures + 1))
  else
    echo "ok   $what into a full device fails"
  fi
}
full_device --version --version
full_device --help --help


expect "an empty history exports its header" 0 0 "^time,mode,tier,seed,deal,dealt,hold,best_hold,expected," \
  -- --export-history -
"$record_hands" "$history" 7 11 || { echo "FAIL recording hands"; failures=$((failures + 1)); }
expect "the history to standard output" 0 0 "^[0-9-]+T[0-9:.]+Z,practice,beginner,11,7," -- --export-history -
if [ "$(grep -c . "$work/out")" -ne 8 ]; then
  echo "FAIL the export has $(grep -c . "$work/out") lines, not 8"; failures=$((failures + 1))
fi
expect "the history to a file" 0 0 "" -- --export-history "$work/history.csv"
if ! cmp -s "$work/history.csv" <("$trainer" --export-history -); then
  echo "FAIL the file export differs from standard output"; failures=$((failures + 1))
fi
# What is no regular file is written into, never replaced: a FIFO and a shell's >(command).
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/from-fifo" &
reader=$!
expect "the history into a FIFO" 0 0 "" -- --export-history "$work/fifo"
if [ -p "$work/fifo" ]; then wait "$reader"; else kill "$reader"; fi
if [ ! -p "$work/fifo" ] || ! cmp -s "$work/from-fifo" "$work/history.csv"; then
  echo "FAIL the FIFO was replaced or got another export"; failures=$((failures + 1))
fi
"$trainer" --export-history >(cat >"$work/from-pipe") 2>"$work/err"
status=$?
for _ in $(seq 50); do cmp -s "$work/from-pipe" "$work/history.csv" && break; sleep 0.1; done
if [ "$status" -ne 0 ] || ! cmp -s "$work/from-pipe" "$work/history.csv"; then
  echo "FAIL the export into >(cat): exit code $status"; cat "$work/err"; failures=$((failures + 1))
else
  echo "ok   the history into >(cat)"
fi
# A history that cannot be looked for (its folder's place taken by a file) is no empty history.
real_data=$XDG_DATA_HOME
export XDG_DATA_HOME="$work/a-file"
touch "$XDG_DATA_HOME"
expect "a history under a file" 1 1 "^tarvello-trainer: .*a-file is a file, not a folder" -- --export-history -
export XDG_DATA_HOME=$real_data
expect "a file that cannot be made" 1 1 "^tarvello-trainer: .*no/such/folder" -- --export-history "$work/no/such/folder/h.csv"
full_device "--export-history -" --export-history -
rm -f "$history"*
head -c 5000 /dev/urandom >"$history"
before=$(sha256sum <"$history")
expect "a history that is not ours" 1 1 "^tarvello-trainer: .*is not a Tarvello history" -- --export-history -
if [ "$(sha256sum <"$history")" != "$before" ] || ls "$history".unreadable-* >/dev/null 2>&1; then
  echo "FAIL the export touched a history it could not read"; failures=$((failures + 1))
fi

# A log-out's SIGTERM (and SIGHUP) ends the program as Quit does: exit code 0, the history closed
# as a finished trainer leaves it (its journal folded back in and gone).
for signal in TERM HUP; do
  rm -f "$history"*
  "$record_hands" "$history" 3 12 || { echo "FAIL recording hands"; failures=$((failures + 1)); }
  QT_QPA_PLATFORM=offscreen "$trainer" --seed 3 >/dev/null 2>"$work/err" &
  pid=$!
  # The window opens the history on its first turn: its journal appears then.
  for _ in $(seq 300); do [ -e "$history-wal" ] && break; sleep 0.1; done
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ] || [ -e "$history-wal" ]; then
    echo "FAIL SIG$signal: exit code $status, journal left: $(ls "$history"* | tr '\n' ' ')"; cat "$work/err"
    failures=$((failures + 1))
  else
    echo "ok   SIG$signal ends the trainer as Quit does"
  fi
done

expect "no display" 1 1 "^tarvello-trainer: no graphical display could be reached\$" -- --seed 5
display=:99.7  # named, but no server behind it
expect "a display that is not there" 1 1 "^tarvello-trainer: no graphical display could be reached\$" --
exit $((failures > 0))
