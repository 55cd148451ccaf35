#!/usr/bin/env bash
# The trainer's command line without a display: --help and --version answer, a --seed that is no
# number and an unknown option say so in one line with exit code 2, and no display is one line
# with exit code 1.
# Usage: command-line.sh <tarvello-trainer> <version>
set -uo pipefail
trainer=$1
version=$2
source "$(dirname "$0")/../../scripts/lib.sh"
make_work_dir
cd "$work"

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
  if [ "$status" -eq "$code" ] && [ "$errlines" -eq "$lines" ] && grep -qE -- "$pattern" "$work/out" "$work/err"; then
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
expect "an unknown option" 2 1 "^tarvello-trainer: .*frobnicate" -- --frobnicate
expect "no display" 1 1 "^tarvello-trainer: no graphical display could be reached\$" -- --seed 5
display=:99.7  # named, but no server behind it
expect "a display that is not there" 1 1 "^tarvello-trainer: no graphical display could be reached\$" --
exit $((failures > 0))
