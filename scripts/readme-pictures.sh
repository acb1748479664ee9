#!/usr/bin/env bash
# Redraws the README's pictures (docs/readme/farm.png and loop.png) with the game's own
# screenshots, from a showcase farm played headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${generator[@]}" >/dev/null
cmake --build build --target oatvale oatvale-save
/usr/bin/python3 docs/readme/pictures.py build/app/oatvale build/tools/oatvale-save docs/readme
