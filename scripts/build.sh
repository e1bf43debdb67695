#!/usr/bin/env bash
# Configures and builds one preset (debug or release): scripts/build.sh release
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
