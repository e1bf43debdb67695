#!/usr/bin/env bash
# Times the start of the game program to its first drawn frame and out again
# (`salon --headless --frames 1`, offscreen rendering, dummy audio), as wall time of the whole
# process: a first start on a fresh data folder (every SVG rasterised) and a second start on
# the folder the first one left (rasterised art read back from its art cache).
#
#   bench/cold_start_bench.sh [PROGRAM] [RUNS]
#
# PROGRAM defaults to build/release/salon; RUNS defaults to 7. Prints every run and the
# medians.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/salon}
runs=${2:-7}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

start_ms() {
  local begin end
  begin=$(date +%s%N)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SALON_LOG=error "$program" --headless \
    --frames 1 --data-dir "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - begin) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

first=() second=()
for i in $(seq 1 "$runs"); do
  rm -rf "$data/run"
  a=$(start_ms "$data/run")
  b=$(start_ms "$data/run")
  first+=("$a")
  second+=("$b")
  echo "run $i: first start ${a} ms, second start ${b} ms"
done
echo "median first start: $(printf '%s\n' "${first[@]}" | median) ms"
echo "median second start: $(printf '%s\n' "${second[@]}" | median) ms"
