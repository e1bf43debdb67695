#!/usr/bin/env bash
# The hair playthrough (tests/scripts/hair_playthrough.jsonl) with every fsync and fdatasync of
# the game slowed by SLOW_SYNC_MS milliseconds (default 50, as a sync can take on phone flash),
# through the preloaded shim bench/slow_sync.c: the median and worst frame outside first frames
# that `salon --stats` reports, and how many syncs the main thread and the other threads made.
# A sync on the game thread inside a frame would show as a frame of 50 ms or more.
#
#   bench/slow_sync_bench.sh PROGRAM [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:?usage: bench/slow_sync_bench.sh PROGRAM [RUNS]}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/slow_sync.so" "$root/bench/slow_sync.c" -ldl
script="$root/tests/scripts/hair_playthrough.jsonl"
printf '%-4s %10s %10s %s\n' run median_ms worst_ms syncs
for i in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  out=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SALON_LOG=error LD_PRELOAD="$work/slow_sync.so" \
    "$program" --headless --script "$script" --data-dir "$work/data" --stats 2>&1)
  line=$(grep '^stats ' <<<"$out")
  field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$line"; }
  printf '%-4s %10s %10s %s\n' "$i" "$(field median_ms)" "$(field worst_ms)" \
    "$(grep '^slow_sync:' <<<"$out" | sed 's/^slow_sync: //')"
done
