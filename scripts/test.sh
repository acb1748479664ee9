#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test: unit and scenario
# tests (CTest, which includes a short form of the crash trials), the same suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
jobs="$(nproc)"

cmake -S . -B build-test "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOATVALE_WERROR=ON
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$jobs"

echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOATVALE_WERROR=ON \
  -DOATVALE_SANITIZE=ON -DOATVALE_BENCH=OFF
cmake --build build-asan
# verify_asan_link_order: the library below is preloaded ahead of the sanitiser's runtime.
# Half an hour of cooking in fixed physics steps takes four minutes sanitised; it ran above, and
# the other kitchen scenario covers the same code under the sanitisers.
ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0" \
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LD_PRELOAD="$PWD/build-asan/tests/liboatvale_keep_libraries_loaded.so" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "TheKitchenCooksTwoSoupsInTurn"

if [ -x scripts/run-fuzz.sh ]; then
  ./scripts/run-fuzz.sh
fi

# The browser build and its test in headless Chromium (about three minutes on a clean clone, most
# of it compiling; the libraries it compiles from source are kept in build-web/deps).
if command -v emcc >/dev/null && command -v chromium >/dev/null; then
  echo "== the web build in headless Chromium"
  ./scripts/test-web.sh --short
fi
