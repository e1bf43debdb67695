#!/usr/bin/env bash
# Builds the game alone for play (a release build without tests or benchmarks, so no test
# libraries are needed) and starts it in a window. Extra arguments go to the game;
# --build-only builds and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh play
if [ "${1:-}" = --build-only ]; then exit 0; fi
exec build/play/salon "$@"
