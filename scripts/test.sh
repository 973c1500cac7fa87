#!/usr/bin/env bash
# Builds and runs every test: the whole suite under address+undefined sanitizers, the cross-thread tests under
# the thread sanitizer, and each fuzzer for a short while. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)
fuzz_seconds=${LUMIFRAX_FUZZ_SECONDS:-20}

echo "== address + undefined sanitizers: every test"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== benchmarks, one short pass each (figures come from release builds: bench/README.md)"
build/asan/bench/lumifrax_bench --benchmark_min_time=0.01 >build/asan/bench-smoke.log 2>&1 \
  || { echo "a benchmark failed:"; tail -40 build/asan/bench-smoke.log; exit 1; }
echo "$(grep -c '^BM_' build/asan/bench-smoke.log) benchmarks ran"

echo "== thread sanitizer: the tests that cross threads"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target lumifrax_tests
ctest --preset tsan -j "$jobs" -R 'MainThread|CrossThread|Jni'

echo "== fuzzers, ${fuzz_seconds} s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzzers
fuzzers=$(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
for f in $fuzzers; do
  name=$(basename "$f")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  if ! "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 $corpus $seeds \
       >"build/fuzz/$name.log" 2>&1; then
    echo "fuzzer $name failed:"; tail -40 "build/fuzz/$name.log"; exit 1
  fi
  echo "$name: $(grep -oE '#[0-9]+' "build/fuzz/$name.log" | tail -1 | tr -d '#') executions"
done
echo "== all tests passed"
