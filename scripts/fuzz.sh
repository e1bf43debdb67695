#!/usr/bin/env bash
# Runs the fuzz targets over corpora seeded from the game's own files.
#   scripts/fuzz.sh [--build DIR] [--seconds N] [--fresh] [TARGET...]
# TARGET: fuzz_scene, fuzz_settings, fuzz_script, fuzz_descriptor (default: all, one after another). Build
# them first: cmake --preset fuzz && cmake --build --preset fuzz -j 4
# New inputs are kept in DIR/corpus/TARGET; a crash is saved as DIR/crashes/TARGET-* and makes
# the script fail. Re-run one with: DIR/TARGET DIR/crashes/TARGET-crash-...
# --fresh starts from the seeds alone in a scratch corpus (the test suite's short runs, whose
# time then does not grow with the kept corpus).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds=60
fresh=0
targets=()
while (($#)); do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --fresh) fresh=1; shift ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
((${#targets[@]})) || targets=(fuzz_scene fuzz_settings fuzz_script fuzz_descriptor)

# The longest input tried: scenes are tens of kilobytes; settings and scripts are small.
max_len_of() {
  case "$1" in
    fuzz_scene) echo 262144 ;;
    *) echo 16384 ;;
  esac
}

seeds_of() {
  case "$1" in
    fuzz_scene) echo "$root/assets/scenes $root/assets/prefabs" ;;
    fuzz_settings) echo "$root/assets/settings.json" ;;
    fuzz_script) echo "$root/tests/scripts" ;;
    fuzz_descriptor) echo "$root"/samples/remote/promo_*.json ;;
    *) echo "fuzz.sh: unknown target $1" >&2; return 1 ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  program="$build/$t"
  [ -x "$program" ] || { echo "fuzz.sh: $program is not built" >&2; exit 2; }
  corpus="$build/corpus/$t"
  if ((fresh)); then
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
  fi
  mkdir -p "$corpus" "$build/crashes"
  # Seeds are copied in (libFuzzer reads files from folders; settings.json is a lone file).
  for s in $(seeds_of "$t"); do
    if [ -d "$s" ]; then cp -n "$s"/* "$corpus"/ 2>/dev/null || true; else cp -n "$s" "$corpus"/; fi
  done
  echo "== $t for ${seconds}s over $corpus"
  if ! SALON_LOG=off "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
      -max_len="$(max_len_of "$t")" -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" "$corpus"; then
    echo "fuzz.sh: $t found a fault; see $build/crashes/" >&2
    status=1
  fi
  if ((fresh)); then rm -rf "$corpus"; fi
done
exit $status
