#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer),
# draws the card table, writes the seed corpora (the table's pictures and card file among them)
# and runs each target for a bounded time. Fails if any target crashes,
# leaks, hangs, runs out of memory or allocates past the limit.
# Usage: fuzz/run.sh <build folder>   (FUZZ_SECONDS=60 by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: fuzz/run.sh <build folder>}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-2}

# The clang whose sanitizer and libFuzzer runtime scripts/deps.sh installs with it.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DTARVELLO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_picture fuzz_cardfile fuzz_chart fuzz_gamefile fuzz_seeds --parallel "$jobs"
# The generator runs instrumented like everything here; what Qt keeps until exit is no finding.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target tarvello_cardtable --parallel "$jobs"

build=$(cd "$build" && pwd)
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/bin/fuzz_seeds" "$seeds/picture" "$seeds/cardfile" "$build/table"
# The chart reader starts from generated charts kept in the tree.
mkdir -p "$seeds/chart" && cp "$root"/fuzz/chart-seeds/*.chart "$seeds/chart/"
# The game definition reader starts from the presets.
mkdir -p "$seeds/gamefile" && cp "$root"/odds/games/presets/*.json "$seeds/gamefile/"

status=0
summary=""
# Inputs up to 64 KiB: a card picture is about 19 KB, a card file about 1 KB.
for target in picture cardfile chart gamefile; do
  corpus="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  log="$build/fuzz-$target.log"
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzz_$target for ${seconds}s"
  # The corpus folder keeps what earlier runs found; the seeds are read but not written.
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/bin/fuzz_$target" "$corpus" "$seeds/$target" \
       -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
       -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    tail -n 60 "$log"
  fi
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo "?")
  cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1 || echo "cov: ?")
  corp=$(grep -Eo 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -n 1 || echo "corp: ?")
  line="fuzz_$target: $result, $runs executions, $cov, $corp (log: $log)"
  echo "$line"
  summary+="$line"$'\n'
done
echo "== fuzz summary"
printf '%s' "$summary"
exit $status
