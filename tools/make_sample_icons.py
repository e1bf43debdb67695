#!/usr/bin/env python3
"""Writes the app icons of the sample remote documents (samples/remote/icons/*.png) from SVG art:
the maker's app icons of assets/art/app_*.svg and the sample-only ones of samples/remote/art/.
They are rasterised by SDL_image itself (the library the game draws its art with), so the served
icons look exactly like the game's own art. Run from anywhere:  python3 tools/make_sample_icons.py
"""
import ctypes
import ctypes.util
import glob
import os
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
out = os.path.join(root, "samples", "remote", "icons")

name = ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0"
img = ctypes.CDLL(name)
img.IMG_Load.restype = ctypes.c_void_p
img.IMG_Load.argtypes = [ctypes.c_char_p]
img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
img.IMG_GetError = sdl.SDL_GetError
img.IMG_GetError.restype = ctypes.c_char_p

os.makedirs(out, exist_ok=True)
sources = sorted(glob.glob(os.path.join(root, "assets", "art", "app_*.svg")) +
                 glob.glob(os.path.join(root, "samples", "remote", "art", "app_*.svg")))
for svg in sources:
    png = os.path.join(out, os.path.basename(svg)[:-4] + ".png")
    surface = img.IMG_Load(svg.encode())
    if not surface:
        sys.exit("cannot rasterise %s: %s" % (svg, img.IMG_GetError().decode()))
    if img.IMG_SavePNG(surface, png.encode()) != 0:
        sys.exit("cannot write %s: %s" % (png, img.IMG_GetError().decode()))
    sdl.SDL_FreeSurface(surface)
    print(os.path.relpath(png, root))
