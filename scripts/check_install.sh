#!/usr/bin/env bash
# Installs the game into a scratch prefix and starts the installed program from another folder,
# headless for 300 frames: it must find its assets beside itself and print no error line.
#
#   scripts/check_install.sh --build DIR   install the build in DIR (the test suite does this)
#   scripts/check_install.sh --clone       clone the committed branch afresh, build it as
#                                          scripts/play.sh does, and install that
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/salon-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

case "${1:-}" in
  --build)
    build=${2:?--build needs the build folder}
    ;;
  --clone)
    git clone -q "$source_dir" "$scratch/clone"
    cmake -S "$scratch/clone" -B "$scratch/clone/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSALON_TESTS=OFF -DSALON_BENCH=OFF >/dev/null
    cmake --build "$scratch/clone/build" -j "${SALON_JOBS:-4}" >/dev/null
    build=$scratch/clone/build
    ;;
  *)
    echo "usage: $0 --build DIR | --clone" >&2
    exit 2
    ;;
esac

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
program=$scratch/prefix/bin/salon
for f in "$program" "$scratch/prefix/share/salon/assets/settings.json" \
  "$scratch/prefix/share/salon/assets/fonts/ComicNeue-Bold.otf" \
  "$scratch/prefix/share/salon/assets/fonts/OFL.txt"; do
  [ -e "$f" ] || { echo "check_install: $f was not installed" >&2; exit 1; }
done
if [ "${1}" = --clone ] && grep -q -a -F "$scratch/clone" "$program"; then
  echo "check_install: the release program holds a path of the source tree" >&2
  exit 1
fi

# From a folder with nothing of the game in it, and no source tree to fall back on.
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
status=0
out=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SALON_LOG=info "$program" --headless \
  --frames 300 --stats --data-dir "$scratch/data" 2>&1) || status=$?
echo "$out"
if [ "$status" -ne 0 ]; then
  echo "check_install: the installed program exited with status $status" >&2
  exit 1
fi
if grep -q '\[error\]' <<<"$out"; then
  echo "check_install: the installed program logged errors" >&2
  exit 1
fi
grep -q '^stats frames=300 ' <<<"$out" || { echo "check_install: no stats line" >&2; exit 1; }
echo "check_install: the installed program ran 300 frames from $scratch/elsewhere"
