#!/usr/bin/env python3
"""Writes the makeup level's art into assets/art/ (files named makeup_*.svg).

Each look is a cropped layer over one feature of the character (see art_tray.py), drawn from the
same face geometry as tools/art_character.py so the looks sit exactly on the eyes, brows, lips
and cheeks. The eye looks follow the blink of the character:

- the lenses, the upper eyeliner and the eyeshadow of the open eyes lie under the closed-eye
  picture, whose skin covers them while the eyes are closed (the shadow is drawn under the open
  eyes too, so only the part above the eye shows);
- the lower eyeliner lies over the closed-eye picture and is hidden while the eyes are closed;
- the closed-eye eyeshadow lies over the closed-eye picture and is shown only while it is.

    python3 tools/art_makeup.py
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_character as ac  # noqa: E402
from art_tray import (LINE, WHITE, PINK, TEAL, SUNNY, LILAC, Crop, f, stroke,  # noqa: E402
                      tab, tile, tray, cheer, glow, level_button, write_layer, star_path)

EYES = ac.EYES
SKIN = ac.SKIN

# Where each layer sits on the character canvas.
CROPS = {
    "blush": Crop(120, 360, 360, 130),
    "lips": Crop(240, 421, 120, 70),
    "lens": Crop(150, 291, 300, 120),
    "brows": Crop(170, 240, 260, 80),
    "liner_top": Crop(150, 265, 300, 140),
    "liner_bottom": Crop(150, 265, 300, 140),
    "shadow_open": Crop(150, 255, 300, 130),
    "shadow_closed": Crop(150, 255, 300, 130),
}

BLUSH = [("#FF6F9C", False), ("#FF8A65", False), ("#E57BD8", False), ("#FF4081", True)]
LIPS = [("#E53935", "#EF5350"), ("#FF7043", "#FF8A65"), ("#AD1457", "#D81B60"), ("#8E24AA", "#AB47BC")]
LENS = [("#42A5F5", "#1565C0"), ("#66BB6A", "#2E7D32"), ("#AB47BC", "#6A1B9A"), ("#26C6DA", "#00838F")]
# colour, width, peak lift (how high the arch goes), straightness
BROWS = [("#7A4A2A", 11, 22, 0), ("#4E342E", 7, 30, 0), ("#3E2723", 15, 10, 1), ("#C8A165", 12, 22, 0),
         ("#F06292", 11, 26, 0)]
# colour, width, wing length, dots under the lower line
LINERS = [("#212121", 9, 12, False), ("#1A237E", 13, 16, False), ("#7B1FA2", 9, 10, True), ("#00838F", 11, 14, True)]
SHADOWS = [("#B388FF", "#D1B3FF"), ("#4FC3F7", "#B3E5FC"), ("#FFB300", "#FFE082"), ("#F06292", "#F8BBD0")]


def side_of(i):
    return -1 if i == 0 else 1


# ---- pieces in character-canvas coordinates ----

def blush_shapes(colour, hearts, gid):
    defs, body = [], []
    for i, (x, y) in enumerate(((208, 422), (392, 422))):
        defs += [
            f'    <radialGradient id="{gid}{i}" cx="{x}" cy="{y}" r="46" gradientUnits="userSpaceOnUse">',
            f'      <stop offset="0" stop-color="{colour}" stop-opacity="0.9"/>',
            f'      <stop offset="0.6" stop-color="{colour}" stop-opacity="0.55"/>',
            f'      <stop offset="1" stop-color="{colour}" stop-opacity="0"/>',
            "    </radialGradient>",
        ]
        body.append(f'  <ellipse cx="{x}" cy="{y}" rx="50" ry="34" fill="url(#{gid}{i})"/>')
        if hearts:
            body.append(f'  <path d="{heart(x + 4, y - 2, 13)}" fill="{colour}" stroke="{LINE}" stroke-width="3" stroke-linejoin="round"/>')
        body.append(f'  <ellipse cx="{x - 14}" cy="{y - 10}" rx="8" ry="4" fill="{WHITE}" fill-opacity="0.55"/>')
    return defs, body


def heart(x, y, r):
    return (f"M {f(x)} {f(y + r)} C {f(x - r * 0.6)} {f(y + r * 0.5)} {f(x - r * 1.2)} {f(y)} {f(x - r * 1.2)} {f(y - r * 0.45)} "
            f"C {f(x - r * 1.2)} {f(y - r * 1.05)} {f(x - r * 0.3)} {f(y - r * 1.15)} {f(x)} {f(y - r * 0.55)} "
            f"C {f(x + r * 0.3)} {f(y - r * 1.15)} {f(x + r * 1.2)} {f(y - r * 1.05)} {f(x + r * 1.2)} {f(y - r * 0.45)} "
            f"C {f(x + r * 1.2)} {f(y)} {f(x + r * 0.6)} {f(y + r * 0.5)} {f(x)} {f(y + r)} Z")


def lips_shapes(upper_c, lower_c):
    upper = "M 262 440 Q 281 432 300 440 Q 319 432 338 440 Q 320 452 300 452 Q 280 452 262 440 Z"
    lower = "M 262 440 Q 280 452 300 452 Q 320 452 338 440 Q 330 476 300 477 Q 270 476 262 440 Z"
    return [
        f'  <path d="{lower}" fill="{lower_c}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
        f'  <path d="{upper}" fill="{upper_c}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
        f'  <ellipse cx="300" cy="464" rx="13" ry="5" fill="{WHITE}" fill-opacity="0.6"/>',
        f'  <ellipse cx="283" cy="441" rx="6" ry="2.5" fill="{WHITE}" fill-opacity="0.5"/>',
        stroke("M 254 436 Q 258 442 263 440", LINE, 4),
        stroke("M 346 436 Q 342 442 337 440", LINE, 4),
    ]


def lens_shapes(colour, rim, gid):
    defs, body = [], []
    for i, (x, y) in enumerate(EYES):
        s = side_of(i)
        cx, cy = x + s * 2, y + 6
        defs += [
            f'    <radialGradient id="{gid}{i}" cx="{f(cx)}" cy="{f(cy - 8)}" r="30" gradientUnits="userSpaceOnUse">',
            f'      <stop offset="0" stop-color="{WHITE}" stop-opacity="0.9"/>',
            f'      <stop offset="0.35" stop-color="{colour}"/>',
            f'      <stop offset="1" stop-color="{rim}"/>',
            "    </radialGradient>",
        ]
        body += [
            f'  <circle cx="{f(cx)}" cy="{f(cy)}" r="28" fill="url(#{gid}{i})"/>',
            f'  <circle cx="{f(cx)}" cy="{f(cy)}" r="16" fill="{ac.PUPIL}"/>',
            f'  <circle cx="{f(cx + 10)}" cy="{f(cy - 12)}" r="9" fill="{WHITE}"/>',
            f'  <circle cx="{f(cx - 9)}" cy="{f(cy + 11)}" r="4.5" fill="{WHITE}"/>',
            # the open eye's lid line crosses the iris; drawn again so the lens stays under it
            stroke(f"M {f(x - 36)} {f(y - 8)} Q {f(x)} {f(y - 54)} {f(x + 36)} {f(y - 8)}", LINE, 7),
        ]
    return defs, body


def brows_shapes(colour, width, lift, straight):
    out = []
    for i in range(2):
        s = side_of(i)
        inner, outer = 300 + s * 26, 300 + s * 96
        mid = 300 + s * 62
        if straight:
            d = f"M {f(outer)} 284 Q {f(mid)} {f(286 - lift)} {f(inner)} 280"
        else:
            d = f"M {f(outer)} 288 Q {f(mid)} {f(288 - lift * 2)} {f(inner)} 282"
        out.append(stroke(d, colour, width))
    return out


def liner_top_shapes(colour, width, wing):
    out = []
    for i, (x, y) in enumerate(EYES):
        s = side_of(i)
        out.append(stroke(f"M {f(x - s * 30)} {f(y - 20)} Q {f(x)} {f(y - 54)} {f(x + s * 36)} {f(y - 8)}", colour, width))
        out.append(f'  <path d="M {f(x + s * 30)} {f(y - 16)} L {f(x + s * (36 + wing))} {f(y - 12 - wing)} '
                   f'L {f(x + s * 36)} {f(y - 4)} Z" fill="{colour}" stroke="{colour}" stroke-width="4" stroke-linejoin="round"/>')
    return out


def liner_bottom_shapes(colour, dots):
    out = []
    for i, (x, y) in enumerate(EYES):
        s = side_of(i)
        out.append(stroke(f"M {f(x - s * 22)} {f(y + 36)} Q {f(x + s * 6)} {f(y + 50)} {f(x + s * 34)} {f(y + 22)}", colour, 5))
        if dots:
            for k in (-14, 2, 18):
                out.append(f'  <circle cx="{f(x + s * k)}" cy="{f(y + 56 - abs(k) * 0.3)}" r="3.5" fill="{colour}"/>')
    return out


def shadow_outline(x, y):
    """The top edge of the shadow, from the inner to the outer corner over the eye."""
    return (f"M {f(x - 44)} {f(y + 2)} C {f(x - 50)} {f(y - 86)} {f(x + 50)} {f(y - 86)} {f(x + 44)} {f(y + 2)}")


def shadow_defs(gid, colour, light, i, y):
    return [
        f'    <linearGradient id="{gid}{i}" x1="0" y1="{f(y - 66)}" x2="0" y2="{f(y)}" gradientUnits="userSpaceOnUse">',
        f'      <stop offset="0" stop-color="{light}"/>',
        f'      <stop offset="1" stop-color="{colour}"/>',
        "    </linearGradient>",
    ]


def shadow_open_shapes(colour, light, gid):
    defs, body = [], []
    for i, (x, y) in enumerate(EYES):
        defs += shadow_defs(gid, colour, light, i, y)
        body.append(f'  <path d="{shadow_outline(x, y)} Z" fill="url(#{gid}{i})"/>')
        body.append(f'  <ellipse cx="{f(x - 12)}" cy="{f(y - 52)}" rx="9" ry="4" fill="{WHITE}" fill-opacity="0.5"/>')
    return defs, body


def shadow_closed_shapes(colour, light, gid):
    defs, body = [], []
    for i, (x, y) in enumerate(EYES):
        s = side_of(i)
        defs += shadow_defs(gid, colour, light, i, y)
        lid = (f"M {f(x - 44)} {f(y + 2)} C {f(x - 50)} {f(y - 86)} {f(x + 50)} {f(y - 86)} {f(x + 44)} {f(y + 2)} "
               f"L {f(x + 34)} {f(y + 2)} Q {f(x)} {f(y + 30)} {f(x - 34)} {f(y + 2)} Z")
        body += [
            f'  <path d="{lid}" fill="url(#{gid}{i})"/>',
            f'  <ellipse cx="{f(x - 12)}" cy="{f(y - 40)}" rx="10" ry="5" fill="{WHITE}" fill-opacity="0.5"/>',
            # the closed lid's line and lashes, over the shadow
            stroke(f"M {f(x - 34)} {f(y + 2)} Q {f(x)} {f(y + 30)} {f(x + 34)} {f(y + 2)}", LINE, 7),
            stroke(f"M {f(x - 14)} {f(y + 17)} L {f(x - 19)} {f(y + 29)}", LINE, 5),
            stroke(f"M {f(x + 14)} {f(y + 17)} L {f(x + 19)} {f(y + 29)}", LINE, 5),
            stroke(f"M {f(x + s * 32)} {f(y + 6)} L {f(x + s * 44)} {f(y + 12)}", LINE, 5),
        ]
    return defs, body


# ---- the bare face under a tile's look, in character-canvas coordinates ----

def skin_patch(cx, cy, r):
    return [f'  <circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{SKIN}" stroke="{LINE}" stroke-width="4"/>']


def open_eye(x, y):
    return [
        f'  <ellipse cx="{f(x)}" cy="{f(y)}" rx="37" ry="43" fill="{WHITE}" stroke="{LINE}" stroke-width="5"/>',
        f'  <circle cx="{f(x - 2)}" cy="{f(y + 6)}" r="28" fill="{ac.IRIS}"/>',
        f'  <circle cx="{f(x - 2)}" cy="{f(y + 6)}" r="16" fill="{ac.PUPIL}"/>',
        f'  <circle cx="{f(x + 8)}" cy="{f(y - 6)}" r="9" fill="{WHITE}"/>',
        stroke(f"M {f(x - 36)} {f(y - 8)} Q {f(x)} {f(y - 54)} {f(x + 36)} {f(y - 8)}", LINE, 7),
    ]


def left_eye_only(body, x0=150, x1=300):
    """Keeps the shapes of the left eye: those whose first coordinate lies in [x0, x1)."""
    out = []
    for line in body:
        m = re.search(r'(?:cx="|M )([0-9.]+)', line)
        if m and not (x0 <= float(m.group(1)) < x1):
            continue
        out.append(line)
    return out


def main():
    crops = CROPS
    lx, ly = EYES[0]
    for n, (colour, hearts) in enumerate(BLUSH, 1):
        defs, body = blush_shapes(colour, hearts, "b")
        write_layer(f"makeup_blush_{n}.svg", crops["blush"], "makeup: blush", body, defs)
        tile(f"makeup_pick_blush_{n}.svg", "makeup tray: a blush", skin_patch(208, 422, 58) + left_eye_only(body, 100, 300),
             defs, 1.25, (208, 422))
    for n, (upper, lower) in enumerate(LIPS, 1):
        body = lips_shapes(upper, lower)
        write_layer(f"makeup_lips_{n}.svg", crops["lips"], "makeup: lipstick", body)
        tile(f"makeup_pick_lips_{n}.svg", "makeup tray: a lipstick", body, (), 1.6, (300, 455))
    for n, (colour, rim) in enumerate(LENS, 1):
        defs, body = lens_shapes(colour, rim, "l")
        write_layer(f"makeup_lens_{n}.svg", crops["lens"], "makeup: eye lenses", body, defs)
        tile(f"makeup_pick_lens_{n}.svg", "makeup tray: a lens colour", open_eye(lx, ly) + left_eye_only(body),
             defs, 1.45, (lx, ly))
    for n, (colour, width, lift, straight) in enumerate(BROWS):
        body = brows_shapes(colour, width, lift, straight)
        write_layer(f"makeup_brows_{n}.svg", crops["brows"], "makeup: brows" + (" (natural)" if n == 0 else ""), body)
        if n:
            tile(f"makeup_pick_brows_{n}.svg", "makeup tray: a brow shape",
                 skin_patch(240, 282, 62) + left_eye_only(body, 150, 300), (), 1.2, (240, 282))
    for n, (colour, width, wing, dots) in enumerate(LINERS, 1):
        top = liner_top_shapes(colour, width, wing)
        bottom = liner_bottom_shapes(colour, dots)
        write_layer(f"makeup_liner_top_{n}.svg", crops["liner_top"], "makeup: upper eyeliner", top)
        write_layer(f"makeup_liner_bottom_{n}.svg", crops["liner_bottom"], "makeup: lower eyeliner", bottom)
        tile(f"makeup_pick_liner_{n}.svg", "makeup tray: an eyeliner",
             open_eye(lx, ly) + left_eye_only(top) + left_eye_only(bottom), (), 1.35, (lx - 4, ly))
    for n, (colour, light) in enumerate(SHADOWS, 1):
        defs, body = shadow_open_shapes(colour, light, "s")
        write_layer(f"makeup_shadow_open_{n}.svg", crops["shadow_open"], "makeup: eyeshadow, eyes open", body, defs)
        cdefs, cbody = shadow_closed_shapes(colour, light, "c")
        write_layer(f"makeup_shadow_closed_{n}.svg", crops["shadow_closed"], "makeup: eyeshadow, eyes closed", cbody, cdefs)
        tile(f"makeup_pick_shadow_{n}.svg", "makeup tray: an eyeshadow",
             left_eye_only(body) + open_eye(lx, ly), defs, 1.3, (lx, ly - 14))

    # category tabs: white symbols on pink
    tab("makeup_tab_blush.svg", "makeup tab: blush", [
        f'  <circle cx="75" cy="78" r="40" fill="{WHITE}" stroke="{LINE}" stroke-width="6"/>',
        f'  <circle cx="75" cy="78" r="26" fill="#FF6F9C"/>',
        f'  <ellipse cx="66" cy="70" rx="9" ry="5" fill="{WHITE}" fill-opacity="0.7"/>',
    ])
    tab("makeup_tab_lips.svg", "makeup tab: lipstick", [
        f'  <rect x="54" y="74" width="42" height="46" rx="6" fill="{SUNNY}" stroke="{LINE}" stroke-width="6"/>',
        f'  <path d="M 60 76 L 60 40 L 90 26 L 90 76 Z" fill="#E53935" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'  <path d="M 68 44 L 68 70" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" stroke-opacity="0.6" fill="none"/>',
    ])
    tab("makeup_tab_lens.svg", "makeup tab: eye lenses", [
        f'  <ellipse cx="75" cy="74" rx="46" ry="30" fill="{WHITE}" stroke="{LINE}" stroke-width="6"/>',
        f'  <circle cx="75" cy="74" r="20" fill="#42A5F5" stroke="{LINE}" stroke-width="4"/>',
        f'  <circle cx="75" cy="74" r="9" fill="{ac.PUPIL}"/>',
        f'  <circle cx="82" cy="66" r="5" fill="{WHITE}"/>',
    ])
    tab("makeup_tab_brows.svg", "makeup tab: brows", [
        stroke("M 32 92 Q 72 40 118 80", LINE, 22),
        stroke("M 32 92 Q 72 40 118 80", WHITE, 12),
    ])
    tab("makeup_tab_liner.svg", "makeup tab: eyeliner", [
        f'  <ellipse cx="70" cy="84" rx="40" ry="24" fill="{WHITE}" stroke="{LINE}" stroke-width="5"/>',
        stroke("M 32 80 Q 70 48 110 76 L 124 60", "#212121", 9),
        f'  <circle cx="70" cy="88" r="12" fill="{ac.IRIS}"/>',
    ])
    tab("makeup_tab_shadow.svg", "makeup tab: eyeshadow", [
        f'  <rect x="26" y="36" width="98" height="80" rx="16" fill="{WHITE}" stroke="{LINE}" stroke-width="6"/>',
        f'  <circle cx="54" cy="62" r="15" fill="#B388FF" stroke="{LINE}" stroke-width="4"/>',
        f'  <circle cx="96" cy="62" r="15" fill="#4FC3F7" stroke="{LINE}" stroke-width="4"/>',
        f'  <circle cx="54" cy="96" r="13" fill="#FFB300" stroke="{LINE}" stroke-width="4"/>',
        f'  <circle cx="96" cy="96" r="13" fill="#F06292" stroke="{LINE}" stroke-width="4"/>',
    ])
    tray("makeup_tray.svg", "makeup: the board behind the choices", 480, 500)
    # the level's button: an eye with shadow and liner, lips, and a lipstick
    eye = [
        '  <g transform="translate(180 130) scale(1.5) translate(-240 -330)">',
    ] + shadow_open_shapes("#B388FF", "#D1B3FF", "e")[1][:2] + open_eye(240, 345) + left_eye_only(
        liner_top_shapes("#212121", 9, 12)) + ["  </g>"]
    lips = ['  <g transform="translate(150 262) scale(1.5) translate(-300 -455)">'] + lips_shapes(
        "#E53935", "#EF5350") + ["  </g>"]
    stick = [
        f'  <g transform="rotate(18 268 238)">',
        f'    <rect x="250" y="230" width="40" height="62" rx="6" fill="{SUNNY}" stroke="{LINE}" stroke-width="5"/>',
        f'    <path d="M 256 232 L 256 190 L 284 176 L 284 232 Z" fill="#E53935" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
        "  </g>",
    ]
    edefs = shadow_open_shapes("#B388FF", "#D1B3FF", "e")[0][:4]
    level_button("level_button_makeup.svg", "level button for makeup: an eye with eyeshadow, red lips and a lipstick",
                 "#FCE4EC", "#F8BBD0", ["  <defs>"] + edefs + ["  </defs>"] + eye + lips + stick)
    glow("makeup_tab_glow.svg", "makeup: the ring around the open tab")
    cheer("makeup_cheer.svg", "makeup: the short heart over the choices after a pick", 480, 500)


if __name__ == "__main__":
    main()
