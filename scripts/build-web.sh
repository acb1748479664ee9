#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, oatvale.js, oatvale.wasm and
# oatvale.data (the fonts). Offline: SDL2, SDL2_mixer, FreeType and Recast/Detour are
# compiled to WebAssembly from the Debian source packages that scripts/install-deps.sh --web fetched,
# once, and kept in build-web/deps until their sources change. Needs Debian's emscripten.
#   scripts/build-web.sh [--debug]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-web"
sources="${OATVALE_WEB_SOURCES:-/usr/local/src/oatvale-web}"
build_type=Release
[ "${1:-}" = "--debug" ] && build_type=Debug
jobs="${OATVALE_WEB_JOBS:-$(nproc)}"

command -v emcc >/dev/null || { echo "build-web: emcc is missing; run scripts/install-deps.sh --web" >&2; exit 1; }
# Debian's emscripten: its JS optimiser needs Debian's node modules (acorn) above -O0, and its
# cache of system libraries is read-only, so nothing may be built into it (no ports: the libraries
# below are ours, and the game links with -sUSE_SDL=0).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export EM_FROZEN_CACHE=1

# -- The libraries, from the upstream tarballs of Debian's source packages.
deps="$out/deps"
mkdir -p "$deps/src"
stamp_now=""
for package in libsdl2 libsdl2-mixer freetype recastnavigation; do
  tarball="$(ls "$sources/${package}"_*.orig.tar.* 2>/dev/null | grep -v -- '-ft2\(demos\|docs\)' | grep -v '\.asc$' | head -1 || true)"
  if [ -z "$tarball" ]; then
    echo "build-web: no source of $package in $sources; run scripts/install-deps.sh --web" >&2
    exit 1
  fi
  stamp_now+="$(basename "$tarball") "
done
stamp_now+="$(sha1sum "$root/web/deps/CMakeLists.txt" "$root/web/deps/OatvaleFtModules.h" | cut -c1-40 | tr '\n' ' ')"
if [ "$(cat "$deps/prefix/.built" 2>/dev/null || true)" != "$stamp_now" ]; then
  echo "== build-web: the libraries (once; kept in build-web/deps)"
  rm -rf "$deps/src" "$deps/build" "$deps/prefix"
  mkdir -p "$deps/src"
  for package in libsdl2 libsdl2-mixer freetype recastnavigation; do
    tarball="$(ls "$sources/${package}"_*.orig.tar.* | grep -v -- '-ft2\(demos\|docs\)' | grep -v '\.asc$' | head -1)"
    tar -xf "$tarball" -C "$deps/src"
  done
  emcmake cmake -S "$root/web/deps" -B "$deps/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DOATVALE_WEB_SRC="$deps/src" -DCMAKE_INSTALL_PREFIX="$deps/prefix" >"$deps/configure.log" 2>&1
  cmake --build "$deps/build" -j "$jobs" >"$deps/build.log" || { tail -40 "$deps/build.log" >&2; exit 1; }
  cmake --install "$deps/build" >/dev/null
  echo "$stamp_now" >"$deps/prefix/.built"
fi

# -- The fonts: DejaVu Sans cut down to the scripts and signs the game writes (Latin, Cyrillic,
# punctuation, arrows, shapes, the symbols of its buttons), without hinting instructions (the text
# is hinted by FreeType's auto-hinter). A quarter of the size; the whole fonts when fontTools is missing.
fonts=/usr/share/fonts/truetype/dejavu
if /usr/bin/python3 -c "import fontTools.subset" 2>/dev/null; then
  mkdir -p "$out/fonts"
  for font in DejaVuSans DejaVuSans-Bold; do
    if [ ! -s "$out/fonts/$font.ttf" ] || [ "$fonts/$font.ttf" -nt "$out/fonts/$font.ttf" ]; then
      /usr/bin/python3 -m fontTools.subset "$fonts/$font.ttf" --output-file="$out/fonts/$font.ttf" \
        --unicodes="U+0020-007E,U+00A0-017F,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-23FF,U+25A0-27BF" \
        --no-hinting --layout-features='*' 2>/dev/null
    fi
  done
  fonts="$out/fonts"
fi

# -- The game.
echo "== build-web: the game ($build_type)"
emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DOATVALE_WERROR=ON \
  -DOATVALE_TESTS=OFF -DOATVALE_BENCH=OFF -DOATVALE_WINDOW=OFF -DOATVALE_WEB_PREFIX="$deps/prefix" \
  -DOATVALE_WEB_FONTS="$fonts" >"$out/configure.log" 2>&1
cmake --build "$out/game" -j "$jobs" --target oatvale >"$out/build.log" || { grep -E -A12 "error|FAILED" "$out/build.log" | head -80 >&2; exit 1; }
# emcc's own HTML shell goes through a minifier that crashes here; the page is ours.
cp "$out/game/platform/web/oatvale.js" "$out/game/platform/web/oatvale.wasm" "$out/game/platform/web/oatvale.data" "$out/"
cp "$root/web/index.html" "$out/index.html"

# -- Installable and offline: the manifest, the icons the game paints (by a tool built for this
# computer), and the service worker named after a hash of the build's files, so a new build
# replaces the cached one.
echo "== build-web: the icons and the service worker"
cmake -S "$root" -B "$out/native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOATVALE_TESTS=OFF -DOATVALE_BENCH=OFF \
  -DOATVALE_WINDOW=OFF >"$out/native-configure.log" 2>&1
cmake --build "$out/native" -j "$jobs" --target oatvale-icons >"$out/native-build.log" || { tail -40 "$out/native-build.log" >&2; exit 1; }
"$out/native/tools/oatvale-icons" "$out"
cp "$root/web/manifest.webmanifest" "$out/"
# The loading bar's whole: the bytes of the wasm and the data as the page receives them.
sed -i "s/@OATVALE_DOWNLOAD_BYTES@/$(( $(stat -c %s "$out/oatvale.wasm") + $(stat -c %s "$out/oatvale.data") ))/" "$out/index.html"
app_files=(index.html oatvale.js oatvale.wasm oatvale.data manifest.webmanifest icon-192.png icon-512.png
           icon-maskable-512.png apple-touch-icon.png)
build_hash="$(cd "$out" && cat "${app_files[@]}" | sha1sum | cut -c1-16)"
sed "s/@OATVALE_BUILD@/$build_hash/" "$root/web/service-worker.js" >"$out/service-worker.js"

# -- Precompressed copies beside each file, which scripts/serve-web.sh sends to a browser that
# accepts them (brotli where Debian's brotli is installed).
for f in "${app_files[@]}" service-worker.js; do
  case "$f" in *.png) continue ;; esac
  gzip -9 -n -c "$out/$f" >"$out/$f.gz"
  if command -v brotli >/dev/null; then brotli -q 11 -f -o "$out/$f.br" "$out/$f"; else rm -f "$out/$f.br"; fi
done
echo "== build-web: $out/index.html"
ls -l "$out"/index.html "$out"/oatvale.js "$out"/oatvale.wasm "$out"/oatvale.data "$out"/oatvale.wasm.* "$out"/oatvale.data.* \
  | awk '{print "   " $5 "\t" $9}'
