#!/usr/bin/env bash
# Checks that every hair look is a complete, opaque picture of the hair region: drawing any look
# over any other must give exactly the same picture as drawing it alone. Also writes a preview
# of the four looks side by side. (The bob is only ever revealed over long hair, so looks drawn over
# the bob are listed but not required to match.)
#
#   tools/art_check_hair.sh [OUTDIR]     (default /tmp/hair_check)
#
# Needs libsdl2-image-dev and ImageMagick (compare, convert).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
art="$here/../assets/art"
out=${1:-/tmp/hair_check}
mkdir -p "$out"
cat >"$out/wall.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="600" height="900" viewBox="0 0 600 900"><rect x="0" y="0" width="600" height="900" fill="#FCE4EC"/></svg>
SVG
face="$art/char_head.svg $art/char_eyes_open.svg $art/char_brows.svg $art/char_lips.svg"
back_of() { if [ "$1" = short ]; then echo "$art/hair_back_short.svg"; else echo "$art/hair_back_long.svg"; fi; }
stack() { # out.png old-look new-look ("" for none)
  local o=$1 old=$2 new=$3 layers
  layers="$out/wall.svg"
  [ -n "$old" ] && layers="$layers $(back_of "$old")"
  layers="$layers $(back_of "$new") $art/char_body.svg $face"
  [ -n "$old" ] && layers="$layers $art/hair_front_$old.svg"
  layers="$layers $art/hair_front_$new.svg"
  # shellcheck disable=SC2086
  "$here/art_preview.sh" stack "$o" $layers
}
looks="long straight short curly"
fail=0
for new in $looks; do
  stack "$out/$new.png" "" "$new"
  for old in $looks; do
    [ "$old" = "$new" ] && continue
    stack "$out/${new}_over_$old.png" "$old" "$new"
    diff=$(compare -metric AE -fuzz 10% "$out/$new.png" "$out/${new}_over_$old.png" "$out/diff_${new}_over_$old.png" 2>&1 || true)
    if [ "$old" = short ]; then
      # the bob is a one-way look: going back to long hair swaps the layers instead
      echo "$new over $old: $diff pixels differ (not revealed in play)"
      continue
    fi
    echo "$new over $old: $diff pixels differ"
    if [ "${diff%%.*}" -gt 40 ]; then fail=1; fi
  done
done
convert "$out/long.png" "$out/straight.png" "$out/short.png" "$out/curly.png" +append "$out/looks.png"
echo "preview: $out/looks.png"
exit $fail
