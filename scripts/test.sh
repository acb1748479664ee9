#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test: unit and scenario
# tests (CTest, which includes a short form of the crash trials and of the player bot), the same
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a short while,
# and the web build in headless Chromium. The fuzzers and the web build run beside the two test
# builds (they mostly wait on single slow tests), so the whole stays well inside a quarter hour.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
jobs="$(nproc)"
stamp() { echo "== $(date +%T) $*"; }

logs=build-logs
rm -rf "$logs"
mkdir -p "$logs"
background=()
trap 'for p in "${background[@]}"; do kill -- "$p" 2>/dev/null || true; done' EXIT
run_beside() {  # NAME COMMAND...: runs it in the background, its output and exit code in build-logs/
  local name="$1"
  shift
  ( set +e; "$@" >"$logs/$name.log" 2>&1; echo $? >"$logs/$name.rc" ) &
  background+=($!)
  stamp "$name started beside the tests (log: $logs/$name.log)"
}
run_beside fuzz ./scripts/run-fuzz.sh 20
web=0
if command -v emcc >/dev/null && command -v chromium >/dev/null; then
  web=1
  run_beside web-build ./scripts/build-web.sh
fi

stamp "build with warnings as errors"
cmake -S . -B build-test "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOATVALE_WERROR=ON
cmake --build build-test
# The browser test compares the page with the desktop game headless, so it starts once that is built.
if [ "$web" = 1 ]; then
  run_beside web bash -c 'while [ ! -f build-logs/web-build.rc ]; do sleep 1; done
    [ "$(cat build-logs/web-build.rc)" = 0 ] || { echo "the web build failed; see build-logs/web-build.log"; exit 1; }
    ./scripts/test-web.sh --short --no-build'
fi
stamp "tests"
ctest --test-dir build-test --output-on-failure -j "$jobs"

stamp "the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOATVALE_WERROR=ON \
  -DOATVALE_SANITIZE=ON -DOATVALE_BENCH=OFF
cmake --build build-asan
# verify_asan_link_order: the library below is preloaded ahead of the sanitiser's runtime.
# use_tls=0: this compiler's LeakSanitizer now and then crashes at exit scanning a thread's
# dynamic TLS (a range starting near address 0); without TLS as roots it can only report
# more, never less, and the system libraries' per-thread state is suppressed in lsan.supp.
# Half an hour of cooking in fixed physics steps takes four minutes sanitised; it ran above, and
# the other kitchen scenario covers the same code under the sanitisers.
# A window opened with no session bus has SDL's D-Bus library fork to start one; under this
# sanitiser the child can block forever on the allocator's lock if another thread held it at the
# fork. An address that cannot be reached makes it give up at once instead (no test uses D-Bus).
DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}" \
ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0" \
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0:use_tls=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LD_PRELOAD="$PWD/build-asan/tests/liboatvale_keep_libraries_loaded.so" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "TheKitchenCooksTwoSoupsInTurn"

stamp "waiting for the fuzzers and the web build"
wait
background=()
status=0
for name in fuzz web-build web; do
  [ "$name" != fuzz ] && [ "$web" = 0 ] && continue
  rc="$(cat "$logs/$name.rc" 2>/dev/null || echo 1)"
  if [ "$rc" = 0 ]; then
    stamp "$name passed"
    tail -12 "$logs/$name.log"
  else
    stamp "$name FAILED (exit $rc)"
    cat "$logs/$name.log"
    status=1
  fi
done
exit $status
