#!/usr/bin/env bash
# The browser test: builds the web version (scripts/build-web.sh) and drives it in Debian's headless
# Chromium (WebGL 2 on SwiftShader) over the DevTools protocol at a phone's size with touch
# emulation: the farm is drawn, the build button opens the builder, a bed is bought and placed,
# and it is there again after the page was hidden and reloaded; a harness script run in the page
# gives the same farm as the headless game. Screenshots and figures go to build-web/test/.
#   scripts/test-web.sh [--short] [--no-build]     --short: CI's form, without the landscape turn
set -euo pipefail
cd "$(dirname "$0")/.."
short=() build=1
for arg in "$@"; do
  case "$arg" in
    --short) short=(--short) ;;
    --no-build) build=0 ;;
    *) echo "usage: scripts/test-web.sh [--short] [--no-build]" >&2; exit 2 ;;
  esac
done
command -v chromium >/dev/null || { echo "test-web: chromium is missing; run scripts/install-deps.sh --web" >&2; exit 1; }
[ "$build" = 1 ] && ./scripts/build-web.sh
# The desktop build, when there, plays the same harness script headless for comparison and packs
# the full farm's save.
desktop=()
for dir in build-test build; do
  if [ -x "$dir/app/oatvale" ] && [ -x "$dir/tools/oatvale-save" ]; then
    desktop=(--headless-game "$dir/app/oatvale" --save-tool "$dir/tools/oatvale-save")
    break
  fi
done
python3 web/test/web_test.py --site build-web --out build-web/test "${short[@]}" "${desktop[@]}"
echo "test-web: download (bytes, raw / gzip -9):"
total=0
for f in index.html oatvale.js oatvale.wasm oatvale.data; do
  raw=$(stat -c %s "build-web/$f")
  packed=$(gzip -9 -c "build-web/$f" | wc -c)
  total=$((total + packed))
  printf '   %-14s %9d %9d\n' "$f" "$raw" "$packed"
done
printf '   %-14s %9s %9d\n' total "" "$total"
