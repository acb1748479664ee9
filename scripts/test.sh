#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test: unit and scenario
# tests (CTest), then the fuzzers for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build-test "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOATVALE_WERROR=ON
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
if [ -x scripts/run-fuzz.sh ]; then
  ./scripts/run-fuzz.sh
fi
