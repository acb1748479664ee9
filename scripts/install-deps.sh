#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need; skips what is already there.
#   scripts/install-deps.sh [--web]   --web adds emscripten, chromium and the sources the web build compiles
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libsdl2-mixer-dev libglm-dev nlohmann-json3-dev libfmt-dev libstb-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgtest-dev googletest libbenchmark-dev
  xvfb xauth fonts-dejavu-core libnotify-bin
  librecast-dev
  clang libclang-rt-14-dev
  python3 python3-matplotlib
)
[ "$web" = 1 ] && packages+=(emscripten chromium dpkg-dev python3-fonttools brotli)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$web" = 1 ] || exit 0

# The web build compiles SDL2, its add-ons, FreeType and Recast/Detour to WebAssembly from Debian's
# source packages (scripts/build-web.sh, which then needs no network). The system's apt sources are
# left alone: a private list of deb-src lines serves this download only. Recast's bookworm tarball
# is not on the mirror, so it comes from unstable.
web_sources="${OATVALE_WEB_SOURCES:-/usr/local/src/oatvale-web}"
web_packages=(bookworm:libsdl2 bookworm:libsdl2-mixer bookworm:freetype sid:recastnavigation)
need_sources=()
for entry in "${web_packages[@]}"; do
  ls "$web_sources/${entry#*:}"_*.orig.tar.* >/dev/null 2>&1 || need_sources+=("$entry")
done
if [ ${#need_sources[@]} -gt 0 ]; then
  apt_dir="$(mktemp -d)"
  trap 'rm -rf "$apt_dir"' EXIT
  for suite in bookworm sid; do
    mkdir -p "$apt_dir/$suite/parts" "$apt_dir/$suite/lists/partial"
    suites="$suite"
    [ "$suite" = bookworm ] && suites="bookworm bookworm-updates"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suites" >"$apt_dir/$suite/parts/src.sources"
    [ "$suite" = bookworm ] && printf '\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      >>"$apt_dir/$suite/parts/src.sources"
  done
  $SUDO mkdir -p "$web_sources"
  for entry in "${need_sources[@]}"; do
    suite="${entry%%:*}" package="${entry#*:}"
    opts=(-o APT::Sandbox::User=root -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/$suite/parts"
          -o "Dir::State::Lists=$apt_dir/$suite/lists")
    [ -f "$apt_dir/$suite/updated" ] || { $SUDO apt-get "${opts[@]}" update -qq && touch "$apt_dir/$suite/updated"; }
    # Only the upstream tarball is used; a missing .dsc beside it (as for Recast) is no reason to stop.
    (cd "$web_sources" && $SUDO apt-get "${opts[@]}" source --download-only -qq "$package" >/dev/null 2>&1) || true
    if ! ls "$web_sources/$package"_*.orig.tar.* >/dev/null 2>&1; then
      echo "install-deps: the source of $package could not be fetched" >&2
      exit 1
    fi
  done
fi
