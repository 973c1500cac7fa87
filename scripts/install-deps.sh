#!/usr/bin/env bash
# Installs the Debian packages the build needs: with --play only those that building and playing the game need
# (compiler, libraries, the content generators), otherwise also the tests' and tools' (GoogleTest, Google
# Benchmark, a JDK for the JNI test, clang for the fuzzers, Xvfb, xdotool and xwd for the real-window checks).
# Idempotent: does nothing (quietly) when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libchipmunk-dev libjsoncpp-dev libtinyxml2-dev android-libetc1-dev libminizip-dev zlib1g-dev
  python3 python3-cairo python3-pil python3-fonttools python3-numpy fonts-noto-cjk fonts-comfortaa
  sox lame
)
if [ "${1:-}" != "--play" ]; then
  packages+=(
    git
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    openjdk-17-jdk-headless
    clang-14 libclang-rt-14-dev
    xvfb xauth xdotool x11-apps
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
