#!/usr/bin/env bash
# Configures and builds one preset (play, debug or release): scripts/build.sh release
# The play preset is the game alone, so it asks setup.sh for the packages of playing only.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
if [ "$preset" = play ]; then scripts/setup.sh --play; else scripts/setup.sh; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
