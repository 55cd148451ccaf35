#!/usr/bin/env bash
# The package check asks the installed tarvello-odds for the best hold of AS KS QS JS 2D. Its
# reading of the answer must take the program's real answer and refuse every answer that does not
# rank 11110 first, even one that lists 11110 further down, as every answer does.
# Usage: best-hold.sh <tarvello-odds>
set -euo pipefail
odds=$1
source "$(dirname "$0")/../../scripts/check-deb.sh"
require_command jq jq

failures=0
# expect pass|fail NAME ANSWER
expect() {
  local expected=$1 name=$2 answer=$3 got
  # The check ends its shell when it fails, so it runs in one of its own.
  if (require_best_hold 11110 "$answer") 2>/dev/null; then got=pass; else got=fail; fi
  if [ "$got" = "$expected" ]; then
    echo "ok: $name: $got"
  else
    echo "FAIL: $name: the check said $got, not $expected"
    failures=$((failures + 1))
  fi
}

answer=$("$odds" hand --json AS KS QS JS 2D)
expect pass "the real answer" "$answer"
# The real answer altered where it matters.
expect fail "the second hold ranked first" "$(jq -c '.holds |= [.[1], .[0]] + .[2:]' <<<"$answer")"
expect fail "the best hold ranked last" "$(jq -c '.holds |= .[1:] + [.[0]]' <<<"$answer")"
expect fail "no holds" "$(jq -c '.holds = []' <<<"$answer")"
expect fail "no hold list" "$(jq -c 'del(.holds)' <<<"$answer")"
expect fail "the first hold as a number" "$(jq -c '.holds[0].hold = 11110' <<<"$answer")"
expect fail "the answer cut short" "${answer:0:100}"
expect fail "the text answer, best hold first" "$("$odds" hand AS KS QS JS 2D)"
expect fail "nothing" ""
[ "$failures" -eq 0 ]
