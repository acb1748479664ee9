#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need; skips what is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libglm-dev nlohmann-json3-dev libfmt-dev libstb-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgtest-dev googletest libbenchmark-dev
  xvfb xauth fonts-dejavu-core libnotify-bin
  librecast-dev
  clang libclang-rt-14-dev
  python3 python3-matplotlib
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
