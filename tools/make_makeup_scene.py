#!/usr/bin/env python3
"""Writes assets/scenes/Makeup.json, the makeup level, from the layer placements of
tools/art_makeup.py (run that first when the art changes).

The face layers are stacked so the looks follow the blink (see art_makeup.py): the open-eye
eyeshadow under the open eyes; the lenses and the upper eyeliner over them but under the
closed-eye picture; the closed-eye eyeshadow and the lower eyeliner over the closed-eye picture,
the first shown only while the eyes are closed, the second hidden while they are.

    python3 tools/make_makeup_scene.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_makeup as art  # noqa: E402
from tray_scene import level_objects, sprite, tray_canvas, write_scene  # noqa: E402

CHAR = (600, 900)
C = "@Makeup"

# Category: tab picture, controller method, choice tiles.
CATEGORIES = [
    ("Blush", "blush", "OnclickBlusher", "blush"),
    ("Lipstick", "lips", "OnClickLipStick", "lips"),
    ("Lens", "lens", "OnclickLens", "lens"),
    ("Brows", "brows", "OnclickEyebrow", "brows"),
    ("Eyeliner", "liner", "OnclickEyeline", "liner"),
    ("Eyeshadow", "shadow", "onckickeyeshadow", "shadow"),
]
CHOICES = 4


def layer(name, crop_key, order, picture=None, extra=None):
    crop = art.CROPS[crop_key]
    cx, cy = crop.centre()
    obj = sprite(name, picture, (crop.w, crop.h), order, (cx - 300, cy - 450), extra)
    if picture is None:
        del obj["components"][0]["sprite"]
    return obj


def whole(name, picture, order):
    return sprite(name, picture, CHAR, order)


def arts(prefix):
    return [f"art/makeup_{prefix}_{n}.svg" for n in range(1, CHOICES + 1)]


def character():
    return {
        "name": "Character",
        "transform": {"position": [0, -0.8333, 0]},
        "components": [{
            "type": "BlinkEffect1",
            "effect1": "@Character/Eyes",
            "effect2": "@Character/EyesClosed",
            "bottomeyeliner": "@Character/LinerBottom",
        }],
        "children": [
            whole("HairBack", "art/hair_back_curly.svg", 1),
            whole("Body", "art/char_body.svg", 3),
            whole("Head", "art/char_head.svg", 4),
            layer("Blush", "blush", 5),
            layer("ShadowOpen", "shadow_open", 6),
            whole("Eyes", "art/char_eyes_open.svg", 7),
            layer("Lens", "lens", 8),
            layer("LinerTop", "liner_top", 9),
            whole("EyesClosed", "art/char_eyes_closed.svg", 10),
            layer("ShadowClosed", "shadow_closed", 11,
                  extra=[{"type": "ShownWithSprite", "source": "@Character/EyesClosed#SpriteRenderer"}]),
            layer("LinerBottom", "liner_bottom", 12),
            layer("Brows", "brows", 13, "art/makeup_brows_0.svg"),
            whole("Lips", "art/char_lips.svg", 14),
            layer("Lipstick", "lips", 15),
            whole("HairFront", "art/hair_front_long.svg", 16),
        ],
    }


def controller():
    return {
        "name": "Makeup",
        "components": [{
            "type": "Makeup_Controller",
            "SubGrid": [f"@Tray/{name}Choices" for name, *_ in CATEGORIES],
            "blusher": "@Character/Blush#SpriteRenderer",
            "blusher_Sprite": arts("blush"),
            "lipstick": "@Character/Lipstick#SpriteRenderer",
            "lipsticksprite": arts("lips"),
            "lens": "@Character/Lens#SpriteRenderer",
            "lens_sprite": arts("lens"),
            "eyebrow": "@Character/Brows#SpriteRenderer",
            "Eyebrowsprite": arts("brows"),
            "eyeline": "@Character/LinerTop#SpriteRenderer",
            "bottomeyeliner": "@Character/LinerBottom#SpriteRenderer",
            "eyeline_Sprite": arts("liner_top"),
            "bottomeyeliner_Sprite": arts("liner_bottom"),
            "eyeshadow": "@Character/ShadowOpen#SpriteRenderer",
            "eyeshadow_close": "@Character/ShadowClosed#SpriteRenderer",
            "eyeshadow_sprite": arts("shadow_open"),
            "eyeshadow_spriteClose": arts("shadow_closed"),
            "hit": "@Effects/Sparkles#ParticleSystem",
            "hit1": "@Effects/Stars#ParticleSystem",
            "nextbtn": "@Tray/Next",
            "panel": "@Tray/Cheer",
        }],
    }


def tray():
    return tray_canvas("makeup", CATEGORIES, C, "OnClickNextbtn")


def main():
    print(write_scene("Makeup", level_objects(character(), controller(), tray())))

if __name__ == "__main__":
    main()
