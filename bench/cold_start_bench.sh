#!/usr/bin/env bash
# Times the start of the game program (`salon --headless --frames 1 --stats`, offscreen
# rendering, dummy audio): a first start on a fresh data folder (every SVG rasterised) and a
# second start on the folder the first one left (rasterised art read back from its art cache).
#
# Three figures per start, all from the moment the program is executed (the clock is read in the
# child shell just before `exec`):
#   to_frame  exec to the end of the first frame, drawn and presented: what a player waits for
#             (the program prints the wall clock of that moment in its stats line)
#   to_main   exec to the program's own start (the dynamic loader and static objects)
#   whole     exec to the end of the process (quitting included)
#
#   bench/cold_start_bench.sh [PROGRAM] [RUNS]
#
# PROGRAM defaults to build/release/salon; RUNS defaults to 7. Prints every run and the
# medians. Needs bash 5 (EPOCHREALTIME).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/salon}
runs=${2:-7}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

micros() { local t=${1/./}; echo $((10#$t)); }
field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$2"; }

# Prints "to_frame to_main whole" in milliseconds for one start on data folder $1.
start_ms() {
  local out begin end stats
  out=$(
    begin=$EPOCHREALTIME
    echo "begin=$begin"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SALON_LOG=error exec "$program" --headless \
      --frames 1 --stats --data-dir "$1" 2>/dev/null
  )
  end=$(micros "$EPOCHREALTIME")
  begin=$(micros "$(sed -n 's/^begin=//p' <<<"$out")")
  stats=$(grep '^stats ' <<<"$out")
  local first main
  first=$(field first_frame_unix_us "$stats")
  main=$(field start_unix_us "$stats")
  if [[ -z $first || -z $main ]]; then
    echo "no stats line from $program" >&2
    exit 1
  fi
  echo "$(((first - begin) / 1000)) $(((main - begin) / 1000)) $(((end - begin) / 1000))"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -a f_frame f_main f_whole s_frame s_main s_whole
for i in $(seq 1 "$runs"); do
  rm -rf "$data/run"
  one=$(start_ms "$data/run")
  two=$(start_ms "$data/run")
  read -r a b c <<<"$one"
  read -r d e f <<<"$two"
  f_frame+=("$a") f_main+=("$b") f_whole+=("$c")
  s_frame+=("$d") s_main+=("$e") s_whole+=("$f")
  echo "run $i: first start to_frame ${a} to_main ${b} whole ${c} ms;" \
    "second start to_frame ${d} to_main ${e} whole ${f} ms"
done
m() { printf '%s\n' "$@" | median; }
echo "median first start:  to_frame $(m "${f_frame[@]}") ms, to_main $(m "${f_main[@]}") ms," \
  "whole $(m "${f_whole[@]}") ms"
echo "median second start: to_frame $(m "${s_frame[@]}") ms, to_main $(m "${s_main[@]}") ms," \
  "whole $(m "${s_whole[@]}") ms"
