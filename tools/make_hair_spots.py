#!/usr/bin/env python3
"""Writes a template of mask spots laid over the character's hair (assets/prefabs/HairSpots.json
for the hair level, assets/prefabs/ColourSpots.json for the colour level).

A hair tool reveals its look spot by spot, so the spots must cover every pixel a look can
change: the front hair region (every front look paints all of it, starting with the messy long
hair of hair_front_long.svg) and the strip of back hair beside the neck that the bob hides
(hair_back_short.svg where the body, the head and the front hair leave it visible). Those
pictures are rasterised with the game's own SVG renderer (tools/art_preview.sh), and a grid
cell becomes a spot when enough of it lies in that region.

Each spot is a scene object tagged "mask" with a sprite mask (a soft round dab, off until a
tool passes) and a 2D box trigger of the cell's size. The template's root sits at the character's canvas origin
in the world (the 600x900 canvas centred at (0, -0.8333), 108 canvas pixels per world unit),
so the hair level places it where it places the character layers.

The colour level starts from the long straight hair and only changes the colour of the hair
itself, so its spots cover the pixels that the coloured look really changes (--changed-by: the
front and back pictures in the new colour), not the whole region a look paints.

    python3 tools/make_hair_spots.py            # rewrites assets/prefabs/HairSpots.json
    python3 tools/make_hair_spots.py --preview /tmp/spots.ppm   # also draws the grid
    python3 tools/make_hair_spots.py --level colour             # rewrites ColourSpots.json
"""

import argparse
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
ART = os.path.join(ROOT, "assets", "art")
PREFABS = os.path.join(ROOT, "assets", "prefabs")

# Per level: the template's name, the hair it starts from, the pictures whose differences from
# that hair are what the level changes (none: the whole region a front look paints), and the
# cell size.
LEVELS = {
    # A cell of 44 canvas pixels gives about 140 spots over the hair: small enough that the new
    # look grows visibly with every spot, large enough that a sweep of the tool touches a few.
    "hair": {"name": "HairSpots", "front": "hair_front_long", "back": "hair_back_short",
             "changed_by": None, "cell": 44},
    # The brush must paint 161 spots: cells of 27 pixels give 186 over what the colour really
    # changes, so a child who misses a few thin ones at the edge still finishes. Every cell
    # that shows any of the change joins (a soft dab at the edge still paints its sliver);
    # cells over the front's wall colour, which show nothing, are left out.
    "colour": {"name": "ColourSpots", "front": "hair_front_straight", "back": "hair_back_long",
               "changed_by": ("colour_hair_front_pink", "colour_hair_back_pink"), "cell": 27,
               "min_cover": 0.03},
}

CANVAS_W, CANVAS_H = 600, 900
PIXELS_PER_UNIT = 108.0
# Where the character's canvas centre sits in the world.
CHARACTER_CENTRE = (0.0, -0.8333)

CELL = 44  # set per level in main()
# A cell joins when this share of it is hair; thinner slivers at the edge are left to the
# completion, which shows the whole look at once.
MIN_COVER = 0.18
# Each mask is a soft round dab (solid in its middle, fading to its rim) twice its cell across,
# so it overlaps its neighbours: a half-done step reads as brush strokes, not square blocks,
# and a whole row of painted spots leaves no seam.
MASK_SPRITE = "art/mask_spot_soft.svg"
MASK_OVERLAP = 2.0


def read_png_alpha(path):
    """The alpha channel of an 8-bit RGBA PNG as rows of ints (no external modules needed)."""
    width, height, rows = read_png(path)
    return width, height, [list(r[3::4]) for r in rows]


def read_png(path):
    """An 8-bit RGBA PNG as rows of bytes, four per pixel (no external modules needed)."""
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, width, height, idat = 8, 0, 0, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace != 0:
                raise ValueError(f"{path}: expected 8-bit RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    bpp, stride = 4, width * 4
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def rasterise(names, folder, reader=read_png_alpha):
    subprocess.run([os.path.join(HERE, "art_preview.sh"), "render", folder,
                    *[os.path.join(ART, n + ".svg") for n in names]],
                   check=True, stdout=subprocess.DEVNULL)
    out = {}
    for n in names:
        w, h, a = reader(os.path.join(folder, n + ".png"))
        if (w, h) != (CANVAS_W, CANVAS_H):
            raise ValueError(f"{n}.svg is {w}x{h}, expected the character canvas")
        out[n] = a
    return out


def hair_region(layers, front_name, back_name):
    front = layers[front_name]
    back = layers[back_name]
    body = layers["char_body"]
    head = layers["char_head"]
    region = []
    for y in range(CANVAS_H):
        row = []
        for x in range(CANVAS_W):
            visible_back = back[y][x] > 0 and body[y][x] == 0 and head[y][x] == 0
            row.append(front[y][x] > 0 or visible_back)
        region.append(row)
    return region


def changed_region(pictures, layers, level):
    """Where the level's new pictures differ from the hair it starts from: the front anywhere,
    the back where the body and the head leave it visible."""
    front, back = pictures[level["front"]], pictures[level["back"]]
    new_front, new_back = (pictures[n] for n in level["changed_by"])
    body, head = layers["char_body"], layers["char_head"]

    def differs(a, b, x):
        return max(abs(a[x * 4 + k] - b[x * 4 + k]) for k in range(4)) > 24

    region = []
    for y in range(CANVAS_H):
        row = []
        for x in range(CANVAS_W):
            if differs(front[y], new_front[y], x):
                row.append(True)
            else:
                # The back shows only where the front, the body and the head leave it
                # visible: the front look is opaque (wall colour) over the whole hair region.
                row.append(differs(back[y], new_back[y], x) and front[y][x * 4 + 3] == 0 and
                           body[y][x] == 0 and head[y][x] == 0)
        region.append(row)
    return region


def spots(region):
    cols = (CANVAS_W + CELL - 1) // CELL
    rows = (CANVAS_H + CELL - 1) // CELL
    # Centre the grid on the canvas so the pattern is symmetric like the face.
    x0 = (CANVAS_W - cols * CELL) / 2
    y0 = 0
    found = []
    for r in range(rows):
        for c in range(cols):
            left, top = x0 + c * CELL, y0 + r * CELL
            hits = total = 0
            for y in range(int(top), int(top + CELL)):
                for x in range(int(left), int(left + CELL)):
                    total += 1
                    if 0 <= x < CANVAS_W and 0 <= y < CANVAS_H and region[y][x]:
                        hits += 1
            if hits / total >= MIN_COVER:
                found.append((r, c, left + CELL / 2, top + CELL / 2))
    return found


def spot_object(r, c, px, py):
    # Local to the template root, which sits at the canvas centre.
    lx = (px - CANVAS_W / 2) / PIXELS_PER_UNIT
    ly = -(py - CANVAS_H / 2) / PIXELS_PER_UNIT
    cell = round(CELL / PIXELS_PER_UNIT, 4)
    mask = round(CELL * MASK_OVERLAP / PIXELS_PER_UNIT, 4)
    return {
        "name": f"Spot_{r:02d}_{c:02d}",
        "tag": "mask",
        "transform": {"position": [round(lx, 4), round(ly, 4), 0]},
        "components": [
            {"type": "SpriteMask", "enabled": False, "sprite": MASK_SPRITE, "size": [mask, mask]},
            {"type": "BoxCollider2D", "isTrigger": True, "size": [cell, cell]},
        ],
    }


def compact(doc):
    """The template with one line per spot, so a change to the grid reads as a short diff."""
    root = doc["object"]
    head = {k: v for k, v in root.items() if k != "children"}
    lines = ",\n".join("    " + json.dumps(c) for c in root["children"])
    return ('{"object": ' + json.dumps(head)[:-1] + ', "children": [\n' + lines + "\n  ]}}")


def write_preview(path, region, found):
    img = bytearray()
    marked = set()
    for _, _, px, py in found:
        for y in range(int(py - CELL / 2), int(py + CELL / 2)):
            for x in range(int(px - CELL / 2), int(px + CELL / 2)):
                edge = (y in (int(py - CELL / 2), int(py + CELL / 2) - 1) or
                        x in (int(px - CELL / 2), int(px + CELL / 2) - 1))
                if edge:
                    marked.add((x, y))
    for y in range(CANVAS_H):
        for x in range(CANVAS_W):
            if (x, y) in marked:
                img += b"\xff\x40\x81"
            elif region[y][x]:
                img += b"\xb8\x6b\x34"
            else:
                img += b"\xfc\xe4\xec"
    with open(path, "wb") as fh:
        fh.write(f"P6 {CANVAS_W} {CANVAS_H} 255\n".encode() + bytes(img))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write a PPM picture of the region and the spots")
    parser.add_argument("--level", choices=sorted(LEVELS), default="hair",
                        help="which level's spots to write (default: hair)")
    args = parser.parse_args()
    level = LEVELS[args.level]
    global CELL
    CELL = level["cell"]
    global MIN_COVER
    MIN_COVER = level.get("min_cover", MIN_COVER)
    with tempfile.TemporaryDirectory() as tmp:
        if level["changed_by"]:
            pictures = rasterise([level["front"], level["back"], *level["changed_by"]], tmp, read_png)
            layers = rasterise(["char_body", "char_head"], tmp)
            region = changed_region(pictures, layers, level)
        else:
            layers = rasterise([level["front"], level["back"], "char_body", "char_head"], tmp)
            region = hair_region(layers, level["front"], level["back"])
    found = spots(region)
    out = os.path.join(PREFABS, level["name"] + ".json")
    doc = {
        "object": {
            "name": level["name"],
            "transform": {"position": [CHARACTER_CENTRE[0], CHARACTER_CENTRE[1], 0]},
            "children": [spot_object(*s) for s in found],
        }
    }
    with open(out, "w") as fh:
        fh.write(compact(doc) + "\n")
    if args.preview:
        write_preview(args.preview, region, found)
    print(f"{len(found)} spots written to {os.path.relpath(out, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
