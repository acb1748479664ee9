#!/usr/bin/env bash
# Kills the game around the pause save a thousand times (or N), around a battle's end save N/4
# times, around the two saves of a rewarded advertisement N/4 times, around two autosaves N/4
# times and 15 s after a change N/4 times, then fails each step of writing the save in turn;
# reports how many saves were lost or mixed (the goal is 0).
#   scripts/crash-trials.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-1000}"
./scripts/install-deps.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${generator[@]}" >/dev/null
cmake --build build --target oatvale oatvale-crash-trials oatvale_failing_writes
exec build/tools/oatvale-crash-trials --game build/app/oatvale --work build/crash-trials --trials "$trials" \
  --fail-lib build/tools/liboatvale_failing_writes.so
