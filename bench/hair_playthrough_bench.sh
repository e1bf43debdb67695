#!/usr/bin/env bash
# Times the whole scripted hair playthrough (tests/scripts/hair_playthrough.jsonl) played by the
# real game program, headless with offscreen rendering and dummy audio, from the loading
# screen to the selection screen: frames per second of wall time, the median and worst frame
# time (of the frames that are not a scene's first), the worst first frame of a scene and the
# peak resident memory that `salon --stats` reports.
#
#   bench/hair_playthrough_bench.sh [PROGRAM] [RUNS]
#
# PROGRAM defaults to a Release build made in build/hair-bench (configured and built when it
# is missing); RUNS defaults to 5. Each run starts from a fresh data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
runs=${2:-5}
if [ -z "$program" ]; then
  build="$root/build/hair-bench"
  if [ ! -x "$build/salon" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSALON_SANITIZE=OFF \
      -DSALON_TESTS=OFF -DSALON_BENCH=OFF >/dev/null
    cmake --build "$build" --target salon >/dev/null
  fi
  program="$build/salon"
fi
script="$root/tests/scripts/hair_playthrough.jsonl"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

printf '%-4s %8s %8s %10s %10s %10s %8s %s\n' run frames fps median_ms worst_ms first_ms rss_mb scene
fps_all=()
for i in $(seq 1 "$runs"); do
  rm -rf "$data/run"
  start=$(date +%s.%N)
  line=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SALON_LOG=error "$program" --headless \
    --script "$script" --data-dir "$data/run" --stats 2>/dev/null | grep '^stats ')
  end=$(date +%s.%N)
  field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$line"; }
  frames=$(field frames)
  fps=$(awk -v f="$frames" -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", f / (b - a) }')
  fps_all+=("$fps")
  printf '%-4s %8s %8s %10s %10s %10s %8s %s\n' "$i" "$frames" "$fps" "$(field median_ms)" \
    "$(field worst_ms)" "$(field first_ms)" "$(field peak_rss_mb)" "$(field scene)"
  echo "     first frames: $(field firsts)"
done
median=$(printf '%s\n' "${fps_all[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
echo "median fps over $runs runs: $median"
