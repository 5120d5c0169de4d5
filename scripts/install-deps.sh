#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Hollowmere needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache git
  # window, input, GL context; images; rendering
  libsdl2-dev libsdl2-image-dev libepoxy-dev libglm-dev libstb-dev
  # Mesa's software GL for the off-screen driver, and Xvfb for window tests without a display
  libgl1-mesa-dri libegl-mesa0 libegl1 xvfb xauth
  # text
  libfreetype-dev libfontconfig-dev fonts-noto-cjk
  # physics, audio, storage, content
  libbox2d-dev libopenal-dev libsndfile1-dev libsqlite3-dev nlohmann-json3-dev libpugixml-dev
  # cloud progress sync: WebDAV over libcurl, the password in the Secret Service
  libcurl4-openssl-dev libsecret-1-dev
  # content tools (tools/*.py draw the game's pictures)
  python3-pil
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the cloud tests' WebDAV server, and a session bus without the Secret Service
  rclone dbus-daemon
  # fuzzing: clang and its sanitizer and fuzzer runtimes (the fuzz preset, scripts/fuzz.sh)
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
