#!/usr/bin/env python3
"""Writes the dress-up level's art into assets/art/ (files named dressup_*.svg).

The dress-up level shows the whole girl: her head is the usual character (tools/art_character.py,
600x900 canvas), and dressup_body.svg carries her on down the same canvas, extended to 600x1800:
neck, shoulders, arms, a plain vest and shorts, legs and bare feet. Every garment is a cropped
layer of that extended canvas (see art_tray.py), drawn over the body:

- trousers (the "pajama" category) from the waist to the ankles,
- a shirt over the vest with short sleeves, or a frock from the shoulders to the knees,
- shoes on the feet, and a band over the hair.

    python3 tools/art_dressup.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_character as ac  # noqa: E402
from art_tray import (LINE, WHITE, PINK, TEAL, SUNNY, LILAC, Crop, f, stroke, write,  # noqa: E402
                      tab, tile, tray, cheer, glow, level_button, write_layer, star_path)

SKIN = ac.SKIN
SHADE = ac.SKIN_SHADE
W, H = 600, 1800

CROPS = {
    "pants": Crop(170, 930, 260, 640),
    "shirt": Crop(90, 540, 420, 520),
    "frock": Crop(80, 540, 440, 800),
    "shoes": Crop(170, 1460, 260, 170),
    "band": Crop(110, 60, 380, 220),
}

# Where the body's parts are, on the extended canvas.
NECK = (266, 334)
SHOULDER_Y = 566
WAIST_Y = 930
HIP_Y = 1010
ANKLE_Y = 1540
LEG_L = (216, 294)   # left leg's outer and inner x at the hip
LEG_R = (306, 384)


def arm(side):
    """Centre line of an arm: shoulder, elbow, wrist."""
    s = side
    return [(300 + s * 106, SHOULDER_Y + 28), (300 + s * 132, 790), (300 + s * 146, 960)]


def arm_path(side):
    (x0, y0), (x1, y1), (x2, y2) = arm(side)
    return f"M {f(x0)} {f(y0)} Q {f(x1)} {f(y1)} {f(x2)} {f(y2)}"


def body_parts():
    out = []
    # arms behind the torso: outline, then skin, then hands
    for s in (-1, 1):
        out.append(stroke(arm_path(s), LINE, 62))
        out.append(stroke(arm_path(s), SKIN, 50))
        hx, hy = arm(s)[2]
        out.append(f'  <ellipse cx="{f(hx)}" cy="{f(hy + 18)}" rx="30" ry="34" fill="{SKIN}" stroke="{LINE}" stroke-width="6"/>')
    # legs
    for (x0, x1) in (LEG_L, LEG_R):
        d = (f"M {f(x0)} {HIP_Y - 20} L {f(x0 + 10)} {ANKLE_Y} L {f(x1 - 6)} {ANKLE_Y} L {f(x1)} {HIP_Y - 20} Z")
        out.append(f'  <path d="{d}" fill="{SKIN}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
        out.append(stroke(f"M {f(x0 + 20)} 1290 Q {f((x0 + x1) / 2)} 1302 {f(x1 - 18)} 1290", SHADE, 5))
    # bare feet
    for cx, s in ((252, -1), (348, 1)):
        out.append(f'  <ellipse cx="{f(cx + s * 12)}" cy="{ANKLE_Y + 22}" rx="52" ry="26" fill="{SKIN}" stroke="{LINE}" stroke-width="6"/>')
    # neck
    out.append(f'  <path d="M {NECK[0]} 420 L {NECK[0]} {SHOULDER_Y + 10} L {NECK[1]} {SHOULDER_Y + 10} L {NECK[1]} 420 Z" fill="{SKIN}"/>')
    out.append(f'  <path d="M {NECK[0]} 470 Q 300 520 {NECK[1]} 470 L {NECK[1]} 420 L {NECK[0]} 420 Z" fill="{SHADE}"/>')
    out.append(stroke(f"M {NECK[0]} 440 L {NECK[0]} {SHOULDER_Y}"))
    out.append(stroke(f"M {NECK[1]} 440 L {NECK[1]} {SHOULDER_Y}"))
    return out


def torso_path(top=SHOULDER_Y, bottom=HIP_Y + 40, flare=0):
    """The torso's silhouette from the shoulders to `bottom` (with `flare` px wider hips)."""
    return (f"M 196 {top + 30} Q 200 {top} 240 {top - 2} L 360 {top - 2} Q 400 {top} 404 {top + 30} "
            f"L 390 {WAIST_Y - 60} Q 382 {WAIST_Y} {f(396 + flare)} {f(bottom)} L {f(204 - flare)} {f(bottom)} "
            f"Q 218 {WAIST_Y} 210 {WAIST_Y - 60} Z")


def base_clothes():
    vest = torso_path(SHOULDER_Y + 6, 990)
    shorts = "M 206 960 L 394 960 L 400 1072 L 306 1072 L 300 1040 L 294 1072 L 200 1072 Z"
    return [
        f'  <path d="{shorts}" fill="#F8BBD0" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'  <path d="{vest}" fill="{WHITE}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        stroke("M 262 598 Q 300 650 338 598", "#F48FB1", 8),
    ]


def body_layer():
    return body_parts() + base_clothes()


# ---- garments ----

PANTS = [("#5C9DED", "#3F7FD0", "jeans"), ("#F48FB1", WHITE, "dots"), ("#FFD54F", "#FFB300", "stripes"),
         ("#B388FF", "#9575CD", "flares")]
SHIRTS = [("#26C6DA", SUNNY, "star"), ("#FF80AB", WHITE, "collar"), ("#FFD54F", "#FF8F00", "hood"),
          ("#A5D6A7", WHITE, "stripes")]
FROCKS = [("#FF80AB", "#FF4081", "hearts"), ("#B388FF", WHITE, "dots"), ("#FFD54F", "#FF7043", "flowers"),
          ("#4DD0E1", WHITE, "frills")]
SHOES = [("#FF4081", WHITE, "sneakers"), ("#E53935", "#FFD54F", "maryjanes"), ("#9575CD", "#D1C4E9", "boots"),
         ("#FFD54F", "#FF8F00", "sandals")]
BANDS = [("#FF4081", "bow"), ("#26C6DA", "flower"), ("#FFD54F", "star"), ("#B388FF", "crown")]


def pants_shapes(colour, accent, kind):
    flare = 22 if kind == "flares" else 0
    out = []
    legs = []
    for (x0, x1) in (LEG_L, LEG_R):
        legs.append(f"M {f(x0 - 8)} 990 L {f(x0 + 2 - flare)} {ANKLE_Y - 6} L {f(x1 + 2 + flare * 0.2)} {ANKLE_Y - 6} L {f(x1 + 8)} 990 Z")
    hips = "M 192 950 L 408 950 L 408 1080 L 192 1080 Z"
    for d in [hips] + legs:
        out.append(f'  <path d="{d}" fill="{colour}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
    # hide the inner outlines where the legs meet the hips
    out.append(f'  <path d="M 200 1000 L 400 1000 L 398 1074 L 202 1074 Z" fill="{colour}"/>')
    out.append(stroke("M 300 1040 L 300 1120", LINE, 5))
    out.append(f'  <rect x="188" y="944" width="224" height="28" rx="8" fill="{accent}" stroke="{LINE}" stroke-width="5"/>')
    if kind == "jeans":
        out += [stroke("M 226 1000 Q 246 1030 270 1000", accent, 5), stroke("M 330 1000 Q 354 1030 374 1000", accent, 5),
                stroke("M 258 1110 L 262 1500", accent, 4), stroke("M 342 1110 L 338 1500", accent, 4)]
    elif kind == "dots":
        for y in range(1060, 1520, 70):
            for x in (236, 274, 326, 364):
                xx = x + (10 if (y // 70) % 2 else -6)
                out.append(f'  <circle cx="{xx}" cy="{y}" r="9" fill="{accent}"/>')
    elif kind == "stripes":
        for y in range(1040, 1530, 56):
            out.append(stroke(f"M 214 {y} L 290 {y}", accent, 12))
            out.append(stroke(f"M 310 {y} L 386 {y}", accent, 12))
    else:
        for (x0, x1) in (LEG_L, LEG_R):
            out.append(stroke(f"M {f(x0 + 8 - flare)} {ANKLE_Y - 40} L {f(x1 + 4)} {ANKLE_Y - 40}", accent, 8))
    return out


def sleeves(colour, length=120):
    out = []
    for s in (-1, 1):
        (x0, y0), (x1, y1), _ = arm(s)
        ex, ey = x0 + (x1 - x0) * 0.55, y0 + length
        d = f"M {f(x0 - s * 10)} {f(y0 - 36)} L {f(ex + s * 40)} {f(ey)} L {f(ex - s * 36)} {f(ey + 8)} L {f(x0 - s * 50)} {f(y0 + 30)} Z"
        out.append(f'  <path d="{d}" fill="{colour}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
    return out


def shirt_shapes(colour, accent, kind):
    out = sleeves(colour)
    out.append(f'  <path d="{torso_path(SHOULDER_Y - 4, 1030, 6)}" fill="{colour}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
    if kind == "star":
        out.append(f'  <path d="{star5(300, 780, 60)}" fill="{accent}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>')
        out.append(stroke("M 262 592 Q 300 640 338 592", accent, 9))
    elif kind == "collar":
        out.append(f'  <path d="M 252 586 L 300 630 L 280 660 L 236 612 Z" fill="{accent}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>')
        out.append(f'  <path d="M 348 586 L 300 630 L 320 660 L 364 612 Z" fill="{accent}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>')
        for y in (700, 780, 860, 940):
            out.append(f'  <circle cx="300" cy="{y}" r="9" fill="{accent}" stroke="{LINE}" stroke-width="4"/>')
    elif kind == "hood":
        out.append(stroke("M 244 592 Q 300 676 356 592", accent, 14))
        out.append(f'  <rect x="236" y="860" width="128" height="70" rx="24" fill="{accent}" stroke="{LINE}" stroke-width="5"/>')
        out.append(stroke("M 282 630 L 276 720 M 318 630 L 324 720", WHITE, 6))
    else:
        for y in range(660, 1020, 60):
            out.append(stroke(f"M 218 {y} L 382 {y}", accent, 16))
        out.append(stroke("M 262 592 Q 300 640 338 592", WHITE, 9))
    return out


def frock_shapes(colour, accent, kind):
    out = sleeves(colour, 90)
    bodice = torso_path(SHOULDER_Y - 4, WAIST_Y, 0)
    skirt = (f"M 210 {WAIST_Y - 10} L 390 {WAIST_Y - 10} Q 430 1120 488 1300 Q 300 1340 112 1300 "
             f"Q 170 1120 210 {WAIST_Y - 10} Z")
    out.append(f'  <path d="{skirt}" fill="{colour}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
    out.append(f'  <path d="{bodice}" fill="{colour}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
    out.append(f'  <rect x="204" y="{WAIST_Y - 24}" width="192" height="30" rx="10" fill="{accent}" stroke="{LINE}" stroke-width="5"/>')
    if kind == "hearts":
        from art_makeup import heart
        for x, y in ((200, 1200), (300, 1240), (400, 1200), (250, 1080), (350, 1080)):
            out.append(f'  <path d="{heart(x, y, 20)}" fill="{accent}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>')
        out.append(f'  <path d="M 300 {WAIST_Y - 9} L 270 {WAIST_Y - 34} L 270 {WAIST_Y + 16} Z M 300 {WAIST_Y - 9} L 330 {WAIST_Y - 34} L 330 {WAIST_Y + 16} Z" fill="{accent}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>')
    elif kind == "dots":
        for y in range(1000, 1290, 64):
            span = 70 + (y - 1000) * 0.55
            n = 3 + (y - 1000) // 100
            for k in range(n):
                x = 300 - span + (2 * span) * (k + 0.5) / n
                out.append(f'  <circle cx="{f(x)}" cy="{y}" r="11" fill="{accent}"/>')
        for x, y in ((270, 700), (330, 760), (270, 830)):
            out.append(f'  <circle cx="{x}" cy="{y}" r="10" fill="{accent}"/>')
    elif kind == "flowers":
        for x, y in ((200, 1220), (300, 1150), (400, 1220), (250, 1040), (350, 1040), (300, 740)):
            out += flower(x, y, 18, accent)
    else:
        out.append(stroke("M 130 1280 Q 160 1320 190 1290 Q 220 1330 250 1296 Q 280 1336 310 1298 Q 340 1336 370 1296 Q 400 1330 430 1290 Q 460 1320 478 1284", accent, 12))
        out.append(stroke("M 262 594 Q 300 640 338 594", accent, 10))
        out.append(stroke("M 196 1160 Q 300 1196 404 1160", accent, 8))
    return out


def flower(x, y, r, colour):
    out = []
    for k in range(5):
        import math
        a = k * 2 * math.pi / 5
        out.append(f'  <circle cx="{f(x + math.cos(a) * r * 0.8)}" cy="{f(y + math.sin(a) * r * 0.8)}" r="{f(r * 0.6)}" fill="{colour}" stroke="{LINE}" stroke-width="3"/>')
    out.append(f'  <circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.45)}" fill="{SUNNY}" stroke="{LINE}" stroke-width="3"/>')
    return out


def star5(x, y, r):
    import math
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{f(x + math.cos(a) * rr)} {f(y + math.sin(a) * rr)}")
    return "M " + " L ".join(pts) + " Z"


def shoe_shapes(colour, accent, kind):
    out = []
    for cx, s in ((252, -1), (348, 1)):
        x = cx + s * 12
        y = ANKLE_Y + 22
        if kind == "boots":
            out.append(f'  <rect x="{f(cx - 38)}" y="1466" width="76" height="{y - 1460}" rx="10" fill="{colour}" stroke="{LINE}" stroke-width="6"/>')
            out.append(f'  <ellipse cx="{f(x)}" cy="{y + 4}" rx="58" ry="28" fill="{colour}" stroke="{LINE}" stroke-width="6"/>')
            out.append(f'  <rect x="{f(cx - 32)}" y="{y - 30}" width="64" height="30" fill="{colour}"/>')
            out.append(stroke(f"M {f(cx - 34)} 1496 L {f(cx + 34)} 1496", accent, 10))
            continue
        out.append(f'  <path d="M {f(x - 56)} {y + 6} Q {f(x - 56)} {y - 30} {f(x)} {y - 30} Q {f(x + 56)} {y - 30} {f(x + 56)} {y + 6} '
                   f'Q {f(x + 56)} {y + 32} {f(x)} {y + 32} Q {f(x - 56)} {y + 32} {f(x - 56)} {y + 6} Z" fill="{colour}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
        if kind == "sneakers":
            out.append(f'  <path d="M {f(x - 54)} {y + 14} L {f(x + 54)} {y + 14} Q {f(x + 52)} {y + 32} {f(x)} {y + 32} Q {f(x - 52)} {y + 32} {f(x - 54)} {y + 14} Z" fill="{accent}" stroke="{LINE}" stroke-width="5"/>')
            out.append(stroke(f"M {f(x - 14)} {y - 20} L {f(x + 14)} {y - 8} M {f(x - 14)} {y - 8} L {f(x + 14)} {y - 20}", accent, 5))
        elif kind == "maryjanes":
            out.append(stroke(f"M {f(x - 34)} {y - 16} L {f(x + 34)} {y - 16}", LINE, 10))
            out.append(f'  <circle cx="{f(x + s * 26)}" cy="{y - 16}" r="8" fill="{accent}" stroke="{LINE}" stroke-width="3"/>')
        else:
            out += flower(x, y - 14, 16, accent)
    return out


def band_shapes(colour, kind):
    arc = "M 140 246 C 150 104 450 104 460 246"
    out = [stroke(arc, LINE, 30), stroke(arc, colour, 18), stroke("M 170 190 C 200 140 260 126 300 124", WHITE, 5, ' stroke-opacity="0.6"')]
    x, y = 380, 140
    if kind == "bow":
        out.append(f'  <path d="M {x} {y} C {x - 50} {y - 60} {x - 90} {y - 20} {x - 70} {y + 20} C {x - 50} {y + 50} {x - 20} {y + 20} {x} {y} Z" fill="{colour}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>')
        out.append(f'  <path d="M {x} {y} C {x + 50} {y - 70} {x + 96} {y - 24} {x + 76} {y + 16} C {x + 56} {y + 50} {x + 20} {y + 20} {x} {y} Z" fill="{colour}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>')
        out.append(f'  <circle cx="{x}" cy="{y}" r="16" fill="#FF80AB" stroke="{LINE}" stroke-width="5"/>')
    elif kind == "flower":
        out += flower(x, y, 34, "#FF80AB")
        out += flower(x - 70, y - 28, 22, WHITE)
    elif kind == "star":
        out.append(f'  <path d="{star5(x, y - 6, 44)}" fill="{colour}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>')
        out.append(f'  <path d="{star5(x - 80, y - 30, 24)}" fill="{colour}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>')
    else:
        crown = "M 226 132 L 236 72 L 266 106 L 300 56 L 334 106 L 364 72 L 374 132 Q 300 116 226 132 Z"
        out.append(f'  <path d="{crown}" fill="{SUNNY}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>')
        for cx, cy, c in ((300, 100, PINK), (250, 112, TEAL), (350, 112, TEAL)):
            out.append(f'  <circle cx="{cx}" cy="{cy}" r="9" fill="{c}" stroke="{LINE}" stroke-width="3"/>')
    return out


def hair_front_layer():
    """The long front hair without the salon-wall underlay of the hair level's looks: that
    underlay hides the bust's shoulders, and the whole girl's shoulders lie elsewhere."""
    drop = {f'  <path d="{ac.zone_path()}" fill="{ac.WALL}"/>', *ac.seam_lines()}
    return [line for line in ac.hair_front_long_layer() if line not in drop]


def main():
    ac.svg("dressup_hair_front.svg", "dress-up: the long front hair, without the wall underlay", hair_front_layer())
    write("dressup_body.svg", W, H, "dress-up: the girl's body from the neck down (vest, shorts, bare feet), "
          "on the character canvas extended to 600x1800", body_layer())
    kinds = [
        ("pants", PANTS, pants_shapes, "trousers", (300, 1240), 0.27),
        ("shirt", SHIRTS, shirt_shapes, "a shirt", (300, 800), 0.32),
        ("frock", FROCKS, frock_shapes, "a frock", (300, 950), 0.2),
        ("shoes", SHOES, shoe_shapes, "shoes", (300, 1535), 0.6),
        ("band", BANDS, lambda c, k: band_shapes(c, k), "a hair band", (300, 160), 0.42),
    ]
    for key, looks, shapes, what, centre, zoom in kinds:
        for n, look in enumerate(looks, 1):
            body = shapes(*look)
            write_layer(f"dressup_{key}_{n}.svg", CROPS[key], f"dress-up: {what}", body)
            tile(f"dressup_pick_{key}_{n}.svg", f"dress-up tray: {what}", body, (), zoom, centre)

    tab("dressup_tab_pants.svg", "dress-up tab: trousers", pants_tab(), TEAL, "#00838F")
    tab("dressup_tab_shoes.svg", "dress-up tab: shoes", shoe_tab(), TEAL, "#00838F")
    tab("dressup_tab_shirt.svg", "dress-up tab: shirts", shirt_tab(), TEAL, "#00838F")
    tab("dressup_tab_frock.svg", "dress-up tab: frocks", frock_tab(), TEAL, "#00838F")
    tab("dressup_tab_band.svg", "dress-up tab: hair bands", band_tab(), TEAL, "#00838F")
    tray("dressup_tray.svg", "dress-up: the board behind the choices", 480, 500, TEAL, "#00838F")
    cheer("dressup_cheer.svg", "dress-up: the short heart over the choices after a pick", 480, 500)
    glow("dressup_tab_glow.svg", "dress-up: the ring around the open tab")
    level_button("level_button_dressup.svg", "level button for dress-up: a frock, a bow band and shoes",
                 "#E0F7FA", "#B2EBF2", level_picture())


def g(zoom, centre, at, body):
    cx, cy = centre
    ax, ay = at
    return [f'  <g transform="translate({f(ax)} {f(ay)}) scale({f(zoom)}) translate({f(-cx)} {f(-cy)})">'] + body + ["  </g>"]


def pants_tab():
    return g(0.17, (300, 1240), (75, 78), pants_shapes(WHITE, "#E0F7FA", "jeans"))


def shoe_tab():
    return g(0.62, (300, 1550), (75, 82), shoe_shapes(WHITE, "#E0F7FA", "sneakers"))


def shirt_tab():
    return g(0.22, (300, 800), (75, 78), shirt_shapes(WHITE, "#E0F7FA", "star"))


def frock_tab():
    return g(0.15, (300, 940), (75, 76), frock_shapes(WHITE, "#E0F7FA", "frills"))


def band_tab():
    return g(0.34, (300, 160), (75, 84), band_shapes(WHITE, "bow"))


def level_picture():
    return (g(0.26, (300, 950), (140, 178), frock_shapes("#FF80AB", "#FF4081", "hearts")) +
            g(0.4, (300, 150), (250, 110), band_shapes("#FF4081", "bow")) +
            g(0.5, (300, 1550), (250, 260), shoe_shapes("#FF4081", WHITE, "sneakers")))


if __name__ == "__main__":
    main()
