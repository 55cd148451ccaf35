#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal build, the build
# with AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz targets for a bounded time and
# the Debian package check.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DTARVELLO_TESTS=ON -DTARVELLO_BENCH=ON >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs" | tee build/ctest.log

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
# The charts the normal build generated are copied: generating them under the sanitizers is slow.
cmake -S . -B build-asan -DTARVELLO_SANITIZE=ON -DTARVELLO_BENCH=OFF -DTARVELLO_CHARTS_FROM="$PWD/build/charts" >/dev/null
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --label-exclude no-sanitize |
  tee build-asan/ctest.log

echo "== fuzz"
bash fuzz/run.sh build-fuzz

echo "== Debian package"
bash scripts/check-deb.sh build

# Reached only when every step passed (set -e): count the tests both builds ran.
ran=$(awk '/tests failed out of/ { n += $NF } END { print n + 0 }' build/ctest.log build-asan/ctest.log)
echo "tests: $ran passed, 0 failed"
