#!/usr/bin/env bash
# Sets everything up, builds the debug build (with sanitizers), runs every test, then a short fuzz pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
# A short pass of every fuzz program (12 s each, under two and a half minutes in all); a finding fails the run.
scripts/fuzz.sh all 12
