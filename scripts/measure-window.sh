#!/usr/bin/env bash
# Measures the game in a window under Xvfb on Mesa's CPU rasteriser (llvmpipe), as a whole
# process: the time from start to the first frame on screen (the first buffer swap, noted by a
# small preloaded library), and the peak resident memory of a run that draws for five seconds.
# Both on a new farm and on the largest one (58 buildings at level 41, in a battle).
# Usage: scripts/measure-window.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
game="$build/app/oatvale"
tool="$build/tools/oatvale-save"
[ -x "$game" ] && [ -x "$tool" ] || { echo "build $game and $tool first" >&2; exit 1; }
work=$(mktemp -d)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

cat > "$work/first_frame.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    static int noted;
    // SDL comes with the game's graphics module, loaded locally: it is not next in line.
    if (!real) {
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        real = (void (*)(void*))dlsym(sdl ? sdl : RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    real(window);
    if (noted++) return;
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    FILE* f = fopen(getenv("FIRST_FRAME_FILE"), "w");
    if (f) fprintf(f, "%.6f\n", t.tv_sec + t.tv_nsec / 1e9), fclose(f);
}
EOF
cc -shared -fPIC -O2 -o "$work/first_frame.so" "$work/first_frame.c" -ldl

# The largest farm: the house, four turrets and every building the allowance gives at level 41,
# each on the first free place in row order; beds planted; the battle due at once.
python3 - > "$work/largest.json" <<'EOF'
import json
used = [[False] * 30 for _ in range(30)]
spaced = True
def free(x0, z0, size):
    m = 1 if size > 2 and spaced else 0
    return not any(0 <= i < 30 and 0 <= j < 30 and used[i][j]
                   for i in range(x0 - m, x0 + size + m) for j in range(z0 - m, z0 + size + m))
def mark(x0, z0, size):
    for i in range(x0, x0 + size):
        for j in range(z0, z0 + size): used[i][j] = True
def take(size):
    for cz in range(size // 2 + 1, 30 - size // 2):
        for cx in range(size // 2 + 1, 30 - size // 2):
            if free(cx - size // 2, cz - size // 2, size):
                mark(cx - size // 2, cz - size // 2, size)
                return cx, cz
items = []
def add(kind, x, z, states=()):
    items.append({"Draggable": {"Id": "4a0f6e8e-2c59-4b1e-9f0d-%012d" % (100000000000 + len(items)), "Type": kind,
                                "Position": {"x": x, "y": 0, "z": z}, "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                                "Level": 5}, "ProducibleStates": list(states)})
add(0, 15, 15); mark(13, 13, 4)
for x, z in [(10, 15), (20, 15), (15, 10), (15, 20)]:
    add(13, x, z); mark(x - 1, z - 1, 2)
beds = 0
for kind, count in [(4, 5), (5, 5), (8, 3), (12, 3), (9, 4), (10, 3), (1, 16), (2, 5), (3, 9)]:
    size = 2 if kind in (1, 2, 3) else 4
    for _ in range(count):
        at = take(size)
        if at is None:
            spaced = False
            at = take(size)
        if at is None: continue
        states = []
        if kind == 1:
            beds += 1
            states = [{"Id": "1b4e28ba-2fa1-41d2-883f-%012d" % beds, "Type": beds % 4, "TotalTime": 30.0 * (beds % 5),
                       "IsReady": False, "IsWaiting": False}]
        add(kind, at[0], at[1], states)
print(json.dumps({"ObjectOnGridSaveData": items, "PlayerProgress": {"XPAmount": 90000, "CoinsAmount": 5000},
                  "Inventory": {"InventoryItemsSaveData": []}, "TimeTillBattle": -1.0,
                  "TimeSaved": "2026-01-01T10:00:00.0000000"}))
EOF

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for farm in new largest; do
    data="$work/data-$farm"
    rm -rf "$data"
    mkdir -p "$data/saves"
    [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
    for i in $(seq "$runs"); do
        # The farm's own save is put back each time, so every run starts the same.
        [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
        start=$(date +%s.%N)
        FIRST_FRAME_FILE="$work/first" LD_PRELOAD="$work/first_frame.so" \
            "$game" --data-dir "$data" --now 2026-01-01T10:00:00 --frames 1 >/dev/null 2>&1
        awk -v s="$start" '{printf "%.0f\n", ($1 - s) * 1000}' "$work/first"
    done | median | xargs printf "%-8s start to first frame: %s ms (median of $runs)\n" "$farm"
    [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
    /usr/bin/time -f "%M" -o "$work/rss" "$game" --data-dir "$data" --now 2026-01-01T10:00:00 --frames 300 \
        >/dev/null 2>&1
    printf "%-8s peak resident memory over 300 frames: %d MB\n" "$farm" $(( $(cat "$work/rss") / 1024 ))
done
