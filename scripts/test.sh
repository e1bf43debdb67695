#!/usr/bin/env bash
# Builds the sanitizer build and runs every test, the scene check among them; when the fuzz
# build exists (cmake --preset fuzz), it is brought up to date and each fuzz target runs briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh debug
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset debug -j "$(nproc)"
if [ -f build/fuzz/CMakeCache.txt ] && command -v clang++ >/dev/null; then
  cmake --build --preset fuzz -j 4
  ctest --preset fuzz
fi
