#!/usr/bin/env bash
# Builds the save-file fuzzers with clang in their own build folder and runs each for a while.
#   scripts/run-fuzz.sh [SECONDS_PER_FUZZER] [RUNS_PER_FUZZER]   (default 30 s, no run limit)
# With RUNS the time limit is off unless SECONDS is above 0 (scripts/fuzz-campaign.sh runs 10 million).
# Fails when a fuzzer finds a crash or a broken property; the input is left in build-fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
runs="${2:--1}"
build=build-fuzz
command -v clang++ >/dev/null || ./scripts/install-deps.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOATVALE_FUZZ=ON -DOATVALE_TESTS=OFF -DOATVALE_BENCH=OFF -DOATVALE_WINDOW=OFF >/dev/null
cmake --build "$build" --target fuzz_save_load fuzz_save_dump fuzz_save_pack fuzz_save_salvage fuzz_save_seeds

seeds="$build/seeds"
rm -rf "$seeds"
"$build/tests/fuzz/fuzz_save_seeds" "$seeds"
mkdir -p "$build/findings"

# They run side by side, each on a core of its own. The salvage fuzzer reads its input as choices
# that spoil a good farm it builds itself: no seeds, no dictionary, short inputs.
run_one() {
  local fuzzer="$1" corpus="$build/corpus/$1"
  local inputs=("$seeds/save") options=(-dict=tests/fuzz/save.dict -max_len=65536)
  mkdir -p "$corpus"
  [ "$fuzzer" = fuzz_save_pack ] && inputs=("$seeds/json")
  [ "$fuzzer" = fuzz_save_salvage ] && inputs=() options=(-max_len=4096)
  ASAN_OPTIONS=detect_leaks=1 "$build/tests/fuzz/$fuzzer" "$corpus" "${inputs[@]}" "${options[@]}" \
    -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$fuzzer-" 2>"$build/$fuzzer.log"
}
fuzzers=(fuzz_save_load fuzz_save_dump fuzz_save_pack fuzz_save_salvage)
pids=()
for fuzzer in "${fuzzers[@]}"; do
  run_one "$fuzzer" &
  pids+=($!)
done
status=0
for i in "${!fuzzers[@]}"; do
  fuzzer="${fuzzers[$i]}"
  if [ "$runs" -ge 0 ]; then echo "== $fuzzer for $runs runs"; else echo "== $fuzzer for ${seconds}s"; fi
  if ! wait "${pids[$i]}"; then
    echo "$fuzzer failed; see $build/$fuzzer.log and $build/findings/" >&2
    tail -40 "$build/$fuzzer.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|cov:" "$build/$fuzzer.log" | tail -3
  fi
done
exit $status
