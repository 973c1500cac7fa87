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

echo "== the campaign: every stage checked and played by the bot, two seeds"
build/asan/lumifrax-tool stages check --seeds 2 --jobs "$jobs" >build/asan/stages-check.log 2>&1 \
  || { echo "the stage check failed:"; grep -E 'BROKEN| 0/' build/asan/stages-check.log | head -40; exit 1; }

echo "== benchmarks, one short pass each (figures come from release builds: bench/README.md)"
# Leak checks belong to the test suite: a benchmark ends without the frame end that would free its nodes.
ASAN_OPTIONS=detect_leaks=0 build/asan/bench/lumifrax_bench --benchmark_min_time=0.01 >build/asan/bench-smoke.log 2>&1 \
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
# Fuzzers run one per core at a time; a finding is written into build/fuzz/findings.
mkdir -p build/fuzz/findings
run_fuzzer() {
  local f=$1 name corpus seeds
  name=$(basename "$f")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix=build/fuzz/findings/ \
    $corpus $seeds >"build/fuzz/$name.log" 2>&1
}
failed=""
running=0
for f in $fuzzers; do
  run_fuzzer "$f" & pids="${pids:-} $!:$(basename "$f")"
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
for entry in ${pids:-}; do
  pid=${entry%%:*}; name=${entry#*:}
  wait "$pid" 2>/dev/null || true
done
for f in $fuzzers; do
  name=$(basename "$f")
  if grep -qE 'ERROR: libFuzzer|SUMMARY: (Address|Undefined|Leak)Sanitizer|==ERROR' "build/fuzz/$name.log" \
     || ! grep -q 'Done [0-9]* runs' "build/fuzz/$name.log"; then
    echo "fuzzer $name failed:"; tail -40 "build/fuzz/$name.log"; failed="$failed $name"
  else
    echo "$name: $(grep -oE 'Done [0-9]+ runs' "build/fuzz/$name.log" | grep -oE '[0-9]+') executions"
  fi
done
[ -z "$failed" ] || exit 1
echo "== all tests passed"
