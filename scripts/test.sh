#!/usr/bin/env bash
# Builds the sanitizer build and runs every test, the scene check among them; where clang is
# installed (scripts/setup.sh --fuzz), the fuzz targets are built too and each runs briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh debug
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset debug -j "$(nproc)"
if command -v clang++ >/dev/null; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
  ctest --preset fuzz
fi
