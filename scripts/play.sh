#!/usr/bin/env bash
# Sets everything up, builds the release build and plays the game: in a window where there is a
# display, as a headless demo run where there is none. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/app/hollowmere "$@"
