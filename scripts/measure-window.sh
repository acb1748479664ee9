#!/usr/bin/env bash
# Measures the game in a window under Xvfb on Mesa's CPU rasteriser (llvmpipe), as a whole
# process: the time from start to the first frame on screen (the first buffer swap, noted by a
# small preloaded library), and the peak resident memory of a run that draws for five seconds.
# Both on a new farm and on the largest one (58 buildings at level 41, in a battle), after the
# floor under them: the memory of an empty window on the same driver.
# With --breakdown it also shows where they go: a timeline of one start (SDL, the window and the
# GL driver's loading, the shaders, llvmpipe's compiles on the first draws, the first swap, each
# with the resident size after it) and what is resident at the peak, read from /proc/PID/smaps.
# With --cold every start finds Mesa's shader cache empty, as a machine's very first start does:
# each gets a new cache folder, so llvmpipe generates the first frame's shader variants afresh.
# Usage: scripts/measure-window.sh [BUILD_DIR] [RUNS] [--breakdown] [--cold]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
breakdown="" cold=""
for option in "${@:3}"; do
    case "$option" in
        --breakdown) breakdown=$option ;;
        --cold) cold=1 ;;
        *) echo "unknown option $option" >&2; exit 1 ;;
    esac
done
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

# The timeline: the calls of a start that matter, each with its time from the launch. llvmpipe
# compiles a variant of a shader for each new draw state on the first draw that needs it: those
# draws are the slow ones, and the compiles are counted through LLVM's own calls.
cat > "$work/timeline.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static double start, compileSeconds, shaderSeconds, slowDrawSeconds;
static int compiles, slowDraws, frames;
/* The definition after this library's: RTLD_NEXT finds it in the global scope; SDL and GL come with
   the game's graphics module, loaded locally, so those are looked up in each loaded library. */
static int Collect(struct dl_phdr_info* info, size_t size, void* data) {
    char(*names)[512] = data;
    (void)size;
    for (int i = 0; i < 256; ++i)
        if (!names[i][0]) {
            if (info->dlpi_name && info->dlpi_name[0]) snprintf(names[i], 512, "%s", info->dlpi_name);
            break;
        }
    return 0;
}
static void* Next(const char* name) {
    void* p = dlsym(RTLD_NEXT, name);
    if (p) return p;
    static char names[256][512];
    memset(names, 0, sizeof names);
    dl_iterate_phdr(Collect, names);
    void* self = dlsym(RTLD_DEFAULT, name);
    for (int i = 0; i < 256 && names[i][0] && !p; ++i) {
        void* h = dlopen(names[i], RTLD_LAZY | RTLD_NOLOAD);
        void* q = h ? dlsym(h, name) : NULL;
        if (q && q != self) p = q;
    }
    return p;
}
static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
static long ResidentKb(void) {
    long size = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (f) fscanf(f, "%ld %ld", &size, &resident), fclose(f);
    return resident * 4;
}
static void Note(const char* what, double from, double to) {
    fprintf(stderr, "timeline %8.1f ms %7.1f ms %6ld MB  %s\n", (from - start) * 1000, (to - from) * 1000,
            ResidentKb() / 1024, what);
}
__attribute__((constructor)) static void Loaded(void) {
    start = atof(getenv("LAUNCHED"));
    Note("program and libraries loaded", Now(), Now());
}
#define TIMED(ret, name, params, args, label)                     \
    ret name params {                                             \
        static ret(*real) params;                                 \
        if (!real) real = (ret(*) params)Next(#name); \
        double a = Now();                                         \
        ret r = real args;                                        \
        Note(label, a, Now());                                    \
        return r;                                                 \
    }
TIMED(int, SDL_Init, (unsigned f), (f), "SDL_Init")
TIMED(void*, SDL_CreateWindow, (const char* t, int x, int y, int w, int h, unsigned f), (t, x, y, w, h, f),
      "SDL_CreateWindow (loads the GL driver)")
TIMED(void*, SDL_GL_CreateContext, (void* w), (w), "SDL_GL_CreateContext")
void* dlopen(const char* file, int mode) {
    static void* (*real)(const char*, int);
    if (!real) real = (void* (*)(const char*, int))Next("dlopen");
    double a = Now();
    void* r = real(file, mode);
    if (Now() - a > 0.002 && file) {
        char what[512];
        snprintf(what, sizeof what, "  dlopen %s", file);
        Note(what, a, Now());
    }
    return r;
}
#define SHADER(name, params, args)                                 \
    void name params {                                             \
        static void(*real) params;                                 \
        if (!real) real = (void(*) params)Next(#name); \
        double a = Now();                                          \
        real args;                                                 \
        shaderSeconds += Now() - a;                                \
    }
SHADER(glCompileShader, (unsigned s), (s))
SHADER(glLinkProgram, (unsigned p), (p))
#define DRAW(name, params, args)                                                   \
    void name params {                                                             \
        static void(*real) params;                                                 \
        if (!real) real = (void(*) params)Next(#name);                 \
        double a = Now();                                                          \
        real args;                                                                 \
        if (!frames && Now() - a > 0.0005) slowDraws++, slowDrawSeconds += Now() - a; \
    }
DRAW(glDrawElements, (unsigned m, int c, unsigned t, const void* i), (m, c, t, i))
DRAW(glDrawArrays, (unsigned m, int f, int c), (m, f, c))
DRAW(glBlitFramebuffer, (int x0, int y0, int x1, int y1, int u0, int v0, int u1, int v1, unsigned m, unsigned f),
     (x0, y0, x1, y1, u0, v0, u1, v1, m, f))
void glClear(unsigned mask) {
    static void (*real)(unsigned);
    if (!real) real = (void (*)(unsigned))Next("glClear");
    static int noted;
    if (!noted++) Note("first glClear: the farm is loaded, the first frame's logic ran, its drawing starts", Now(), Now());
    real(mask);
}
/* Where MCJIT generates a compiled variant's code (or loads it from Mesa's shader cache). */
void* LLVMGetPointerToGlobal(void* engine, void* global) {
    static void* (*real)(void*, void*);
    if (!real) real = (void* (*)(void*, void*))Next("LLVMGetPointerToGlobal");
    double a = Now();
    void* r = real(engine, global);
    compiles++, compileSeconds += Now() - a;
    return r;
}
void SDL_GL_SwapWindow(void* w) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))Next("SDL_GL_SwapWindow");
    double a = Now();
    if (!frames) {
        char what[200];
        snprintf(what, sizeof what, "  before: shaders compiled and linked in %.1f ms", shaderSeconds * 1000);
        Note(what, a, a);
        snprintf(what, sizeof what, "  first frame: %d slow draws (%.1f ms), %d LLVM code generations (%.1f ms)",
                 slowDraws, slowDrawSeconds * 1000, compiles, compileSeconds * 1000);
        Note(what, a, a);
    }
    real(w);
    if (frames++ < 1) Note("first SDL_GL_SwapWindow", a, Now());
}
EOF
cc -shared -fPIC -O2 -o "$work/timeline.so" "$work/timeline.c" -ldl

# What is resident at the peak of a run, by kind: smaps_rollup sampled, the whole smaps kept each
# time the resident size is the highest yet.
cat > "$work/peak.py" <<'EOF'
import os, re, subprocess, sys, time
proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
best, smaps, when, threads, began = 0, "", 0.0, 0, time.time()
while proc.poll() is None:
    try:
        rss = int(re.search(r"^Rss:\s+(\d+)", open(f"/proc/{proc.pid}/smaps_rollup").read(), re.M).group(1))
        if rss > best:
            smaps = open(f"/proc/{proc.pid}/smaps").read()
            best, when, threads = rss, time.time() - began, len(os.listdir(f"/proc/{proc.pid}/task"))
    except (OSError, AttributeError):
        pass
    time.sleep(0.002)
kinds = {}
def add(kind, kb):
    kinds[kind] = kinds.get(kind, 0) + kb
def kind_of(name, size, fields):
    rss, anon = fields.get("Rss", 0), fields.get("Anonymous", 0)
    base = os.path.basename(name)
    if name.startswith("/"):
        lib = ("Mesa's LLVM" if "libLLVM" in base else "Mesa's driver" if base.endswith("_dri.so")
               else "the game" if base == "oatvale" else "other libraries and files")
        add(lib + ", file pages", rss - anon)
        if anon: add(lib + ", relocated (private)", anon)
    elif name == "[heap]": add("main malloc heap", rss)
    elif name.startswith("[stack"): add("main stack", rss)
    elif "SYSV" in name: add("X shared memory (the window's picture)", rss)
    elif name == "" and size in (8192, 8196): add("thread stacks", rss)
    elif name == "" and size >= 60 * 1024: add("thread malloc arenas", rss)
    elif name == "": add("other anonymous (large blocks: buffers, JIT code)", rss)
    else: add("other " + name, rss)
name, size, fields = None, 0, {}
for line in smaps.splitlines() + ["0-0 x x x x"]:
    m = re.match(r"^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \S+\s*(.*)$", line)
    if m:
        if name is not None: kind_of(name, size, fields)
        name, size, fields = m.group(3).strip(), (int(m.group(2), 16) - int(m.group(1), 16)) // 1024, {}
        continue
    f = re.match(r"^(\w+):\s+(\d+) kB", line)
    if f: fields[f.group(1)] = int(f.group(2))
print(f"    peak {best / 1024:.1f} MB, {when * 1000:.0f} ms after the start, {threads} threads")
for kind, kb in sorted(kinds.items(), key=lambda k: -k[1]):
    if kb >= 512: print(f"    {kb / 1024:7.1f} MB  {kind}")
EOF

# The floor under any game here: an empty window of the same size with a GLES3 context on the same
# driver, drawing one triangle for 300 frames.
cat > "$work/empty_window.c" <<'EOF'
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("empty", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    const char* vs = "#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0, 1); }";
    const char* fs = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1, 0.5, 0, 1); }";
    GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER), program = glCreateProgram();
    glShaderSource(v, 1, &vs, 0);
    glCompileShader(v);
    glShaderSource(f, 1, &fs, 0);
    glCompileShader(f);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glUseProgram(program);
    const float triangle[] = {-1, -1, 1, -1, 0, 1};
    GLuint buffer;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, 0);
    for (int i = 0; i < 300; ++i) {
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
    }
    SDL_Quit();
    return 0;
}
EOF
cc -O2 -o "$work/empty_window" "$work/empty_window.c" $(pkg-config --cflags --libs sdl2) -lGLESv2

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
# The house and the turrets have no improvement levels: a level there is mended on load, and the
# farm would open with the message that it was repaired.
def add(kind, x, z, states=()):
    items.append({"Draggable": {"Id": "4a0f6e8e-2c59-4b1e-9f0d-%012d" % (100000000000 + len(items)), "Type": kind,
                                "Position": {"x": x, "y": 0, "z": z}, "Rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                                "Level": 0 if kind in (0, 13) else 5}, "ProducibleStates": list(states)})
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

for i in $(seq "$runs"); do
    /usr/bin/time -f "%M" -o "$work/rss" "$work/empty_window" >/dev/null 2>&1
    echo $(( $(cat "$work/rss") / 1024 ))
done | median | xargs printf "empty window (the floor): peak resident memory over 300 frames: %s MB (median of $runs)\n"

for farm in new largest; do
    data="$work/data-$farm"
    rm -rf "$data"
    mkdir -p "$data/saves"
    [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
    for i in $(seq "$runs"); do
        # The farm's own save is put back each time, so every run starts the same.
        [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
        [ -n "$cold" ] && export MESA_SHADER_CACHE_DIR="$(mktemp -d "$work/cache.XXXXXX")"
        start=$(date +%s.%N)
        FIRST_FRAME_FILE="$work/first" LD_PRELOAD="$work/first_frame.so" \
            "$game" --data-dir "$data" --now 2026-01-01T10:00:00 --frames 1 >/dev/null 2>&1
        awk -v s="$start" '{printf "%.0f\n", ($1 - s) * 1000}' "$work/first"
    done | median | xargs printf "%-8s start to first frame: %s ms (median of $runs${cold:+, the shader cache empty})\n" "$farm"
    [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
    /usr/bin/time -f "%M" -o "$work/rss" "$game" --data-dir "$data" --now 2026-01-01T10:00:00 --frames 300 \
        >/dev/null 2>&1
    printf "%-8s peak resident memory over 300 frames: %d MB\n" "$farm" $(( $(cat "$work/rss") / 1024 ))
    [ "$breakdown" = --breakdown ] || continue
    [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
    echo "  one start (from the launch; how long; resident after):"
    [ -n "$cold" ] && export MESA_SHADER_CACHE_DIR="$(mktemp -d "$work/cache.XXXXXX")"
    LAUNCHED=$(date +%s.%N) LD_PRELOAD="$work/timeline.so" \
        "$game" --data-dir "$data" --now 2026-01-01T10:00:00 --frames 1 2>&1 >/dev/null | sed -n 's/^timeline/  /p' | sort -s -n -k1,1
    [ "$farm" = largest ] && "$tool" pack "$work/largest.json" "$data/saves/oatvaleSave.oatvale"
    echo "  resident at the peak of 300 frames:"
    python3 "$work/peak.py" "$game" --data-dir "$data" --now 2026-01-01T10:00:00 --frames 300
done
