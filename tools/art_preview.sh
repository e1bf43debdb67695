#!/usr/bin/env bash
# Rasterise the game's SVG art with SDL_image (the same nanosvg renderer the game uses), so the
# PNGs show exactly what the game shows.
#
#   tools/art_preview.sh render OUTDIR a.svg [b.svg ...]
#       -> OUTDIR/a.png ... one PNG per file, at the file's own width and height
#   tools/art_preview.sh stack OUT.png base.svg [layer.svg[@X,Y] ...]
#       -> the layers drawn in order over the first one (alpha-blended); @X,Y puts a layer's
#          top-left corner at X,Y of the first picture (default 0,0)
#
# Needs libsdl2-image-dev, pkg-config and a C compiler; the helper is built in a temporary folder.
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/svgtool.c" <<'C'
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface *load(const char *arg, int *x, int *y) {
  char path[2048];
  snprintf(path, sizeof path, "%s", arg);
  *x = *y = 0;
  char *at = strrchr(path, '@');
  if (at && strchr(at, ',')) { *at = 0; sscanf(at + 1, "%d,%d", x, y); }
  SDL_Surface *raw = IMG_Load(path);
  if (!raw) { fprintf(stderr, "%s: %s\n", path, IMG_GetError()); return NULL; }
  SDL_Surface *s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

int main(int argc, char **argv) {
  if (argc < 4) return 2;
  int bad = 0, x, y;
  if (strcmp(argv[1], "render") == 0) {
    for (int i = 3; i < argc; ++i) {
      SDL_Surface *s = load(argv[i], &x, &y);
      if (!s) { bad = 1; continue; }
      const char *base = strrchr(argv[i], '/');
      base = base ? base + 1 : argv[i];
      char name[2048];
      snprintf(name, sizeof name, "%s/%.*s.png", argv[2], (int)strcspn(base, "."), base);
      if (IMG_SavePNG(s, name) != 0) { fprintf(stderr, "%s: %s\n", name, IMG_GetError()); bad = 1; }
      else printf("%s %dx%d\n", name, s->w, s->h);
      SDL_FreeSurface(s);
    }
    return bad;
  }
  if (strcmp(argv[1], "stack") == 0) {
    SDL_Surface *canvas = load(argv[3], &x, &y);
    if (!canvas) return 1;
    for (int i = 4; i < argc; ++i) {
      SDL_Surface *s = load(argv[i], &x, &y);
      if (!s) { bad = 1; continue; }
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_Rect r = {x, y, s->w, s->h};
      SDL_BlitSurface(s, NULL, canvas, &r);
      SDL_FreeSurface(s);
    }
    if (IMG_SavePNG(canvas, argv[2]) != 0) { fprintf(stderr, "%s\n", IMG_GetError()); bad = 1; }
    return bad;
  }
  fprintf(stderr, "unknown mode %s\n", argv[1]);
  return 2;
}
C
cc -O1 -o "$work/svgtool" "$work/svgtool.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
mode=$1; shift
if [ "$mode" = render ]; then mkdir -p "$1"; fi
"$work/svgtool" "$mode" "$@"
