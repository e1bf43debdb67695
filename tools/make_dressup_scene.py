#!/usr/bin/env python3
"""Writes assets/scenes/DressUp.json, the dress-up level, from the garment placements of
tools/art_dressup.py (run that first when the art changes).

The girl stands in the middle of the salon and her reflection in the mirror on the left; every
garment is drawn on both, as the pair of sprites of its category, so the reflection is dressed
with her. Both figures are children of their own root, which sways gently, so each garment
moves with the figure that wears it.

    python3 tools/make_dressup_scene.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_dressup as art  # noqa: E402
from tray_scene import level_objects, sprite, tray_canvas, write_scene  # noqa: E402

HEAD = (600, 900)
BODY = (600, 1800)
C = "@DressUp"
CHOICES = 4

# Category: object name, tab picture, controller method, art key.
CATEGORIES = [
    ("Pajama", "pants", "OnclickPajama", "pants"),
    ("Shoes", "shoes", "OnClickShoes", "shoes"),
    ("Shirt", "shirt", "OnclickShirt", "shirt"),
    ("Frock", "frock", "OnclickFrok", "frock"),
    ("Band", "band", "OnClickBand", "band"),
]
# Each figure's root sits between her feet, FEET canvas pixels below the centre of the head's
# canvas, so the sway turns her about her feet.
FEET = 1140
FIGURES = {
    # root name: world position of the feet, scale, tint
    "Girl": ([0, -3.037, 0], 0.52, None),
    "Reflection": ([-5.648, -0.25, 0], 0.2, "#D8F1F5"),
}


def garment(name, key, order, flip, tint, active=True):
    crop = art.CROPS[key]
    cx, cy = crop.centre()
    obj = sprite(name, None, (crop.w, crop.h), order, (cx - 300, cy - 450 - FEET))
    comp = obj["components"][0]
    del comp["sprite"]
    decorate(comp, flip, tint)
    if not active:
        obj["active"] = False
    return obj


def decorate(comp, flip, tint):
    if flip:
        comp["flipX"] = True
    if tint:
        comp["color"] = tint


def part(name, picture, size, order, flip, tint, offset=(0, 0), extra=None):
    obj = sprite(name, picture, size, order, (offset[0], offset[1] - FEET), extra)
    decorate(obj["components"][0], flip, tint)
    return obj


def figure(root):
    position, scale, tint = FIGURES[root]
    flip = root == "Reflection"
    children = [
        part("HairBack", "art/hair_back_curly.svg", HEAD, 1, flip, tint),
        part("Body", "art/dressup_body.svg", BODY, 3, flip, tint, (0, 450)),
        part("Head", "art/char_head.svg", HEAD, 4, flip, tint),
        part("Eyes", "art/char_eyes_open.svg", HEAD, 5, flip, tint),
    ]
    if not flip:
        children.append(part("EyesClosed", "art/char_eyes_closed.svg", HEAD, 6, flip, tint,
                             extra=[{"type": "BlinkEffect"}]))
    children += [
        part("Brows", "art/char_brows.svg", HEAD, 7, flip, tint),
        part("Lips", "art/char_lips.svg", HEAD, 8, flip, tint),
        garment("Pajama", "pants", 11, flip, tint),
        garment("Shirt", "shirt", 12, flip, tint, active=False),
        garment("Frock", "frock", 13, flip, tint, active=False),
        garment("Shoes", "shoes", 14, flip, tint),
        part("HairFront", "art/dressup_hair_front.svg", HEAD, 16, flip, tint),
        garment("Band", "band", 17, flip, tint),
    ]
    return {
        "name": root,
        # the reflection leans the other way, as a mirror shows it
        "transform": {"position": position, "scale": [scale, scale, 1], "rotation": 0.8 if flip else -0.8},
        "components": [
            # a slow sway from the feet, so she looks alive while she waits
            {"type": "TweenAnimation", "kind": "rotate", "to": [0, 0, -0.8 if flip else 0.8], "duration": 1.6,
             "ease": "InOutSine", "loop": "PingPong"},
        ],
        "children": children,
    }


def pair(name, component=True):
    suffix = "#SpriteRenderer" if component else ""
    return [f"@Girl/{name}{suffix}", f"@Reflection/{name}{suffix}"]


def arts(key):
    return [f"art/dressup_{key}_{n}.svg" for n in range(1, CHOICES + 1)]


def controller():
    return {
        "name": "DressUp",
        "components": [
            {"type": "AudioSource", "clip": "sounds/cheer.ogg", "playOnAwake": False},
            {
                "type": "DressUp_Controller",
                "SubGrid": [f"@Tray/{name}Choices" for name, *_ in CATEGORIES],
                "pajama": pair("Pajama"),
                "pajama_Sprite": arts("pants"),
                "shoes": pair("Shoes"),
                "shoessprite": arts("shoes"),
                "shirt": pair("Shirt"),
                "shirt_sprite": arts("shirt"),
                "frok": pair("Frock"),
                "froksprite": arts("frock"),
                "band": pair("Band"),
                "Bandsprite": arts("band"),
                "shirtobject": pair("Shirt", False),
                "frokobject": pair("Frock", False),
                "hit": "@Effects/Sparkles#ParticleSystem",
                "hit1": "@Effects/Stars#ParticleSystem",
                "NextBtn": "@Tray/Next",
                "audio": "@DressUp#AudioSource",
                "Panel": "@Tray/Cheer",
            },
        ],
    }


def top_is_one(i, name):
    # a shirt and a frock are both the top: either one is that part of the outfit done
    return [3, 4] if name in ("Shirt", "Frock") else [i + 1]


def tray():
    return tray_canvas("dressup", CATEGORIES, C, "onclickNext", done_of=top_is_one)


def main():
    print(write_scene("DressUp", level_objects(figure("Girl"), figure("Reflection"), controller(), tray())))

if __name__ == "__main__":
    main()
