#!/usr/bin/env bash
# Builds the sanitizer build and runs every test, the scene check among them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh debug
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset debug -j "$(nproc)"
