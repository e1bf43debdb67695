#!/usr/bin/env python3
"""Writes assets/prefabs/FaceSpots.json: the grid of mask spots laid over the character's face.

Every facial tool counts 40 spots, and the cleanser and the face packs are revealed spot by
spot, so the spots must cover the treatment region where it can be seen: the opaque part of
facial_foam.svg (all treatment layers share its region) that the front hair does not cover
(the facial level's straight hair without an underlay, hair_front_straight_plain.svg).
The pictures are rasterised with the game's own SVG renderer (tools/art_preview.sh), and a
grid cell becomes a spot when enough of it lies in that region. The helpers are those of
tools/make_hair_spots.py.

The template's root sits at the character's canvas centre, given in the coordinates of the
swaying face group of the facial level (its pivot is at the neck, canvas y 520), so the level
places it inside that group.

    python3 tools/make_face_spots.py            # rewrites assets/prefabs/FaceSpots.json
    python3 tools/make_face_spots.py --preview /tmp/spots.ppm   # also draws the grid
"""

import argparse
import json
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_hair_spots as grid  # noqa: E402

ROOT = grid.ROOT
OUT = os.path.join(ROOT, "assets", "prefabs", "FaceSpots.json")
# The canvas centre seen from the face group's pivot at the neck.
NECK_Y = 520
ROOT_IN_FACE = (0.0, round((NECK_Y - grid.CANVAS_H / 2) / grid.PIXELS_PER_UNIT, 4))
HAIR = "hair_front_straight_plain"

# 30-pixel cells give 74 spots: a step of 40 is about half the face, and a tool tip touches a
# few with every stroke. A cell joins as soon as a little of the region lies in it: each spot's
# soft dab reaches a cell beyond its centre, so the edge cells carry the layer out to the face's
# outline and, once a step shows every spot, the layer covers the whole face (no flat edge or
# notches where the grid stops short).
grid.CELL = 30
grid.MIN_COVER = 0.08


def face_region(layers):
    layer, hair = layers["facial_foam"], layers[HAIR]
    return [[layer[y][x] > 200 and hair[y][x] == 0 for x in range(grid.CANVAS_W)]
            for y in range(grid.CANVAS_H)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write a PPM picture of the region and the spots")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        layers = grid.rasterise(["facial_foam", HAIR], tmp)
    region = face_region(layers)
    found = grid.spots(region)
    doc = {
        "object": {
            "name": "FaceSpots",
            "transform": {"position": [ROOT_IN_FACE[0], ROOT_IN_FACE[1], 0]},
            "children": [grid.spot_object(*s) for s in found],
        }
    }
    with open(OUT, "w") as fh:
        fh.write(grid.compact(doc) + "\n")
    if args.preview:
        grid.write_preview(args.preview, region, found)
    print(f"{len(found)} spots written to {os.path.relpath(OUT, ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
