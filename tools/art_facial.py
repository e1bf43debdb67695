#!/usr/bin/env python3
"""Writes the facial level's SVGs into assets/art/ (every file is named facial_*.svg, plus the
level's button picture level_button_facial.svg).

The treatment layers (the cleanser foam and the three face packs) are revealed over the face
spot by spot, so each is a complete, opaque picture of the same treatment region on the
character's 600x900 canvas: the face inside its outline, leaving the eyes and the mouth free.
They are drawn above the eyes, brows and lips, so wherever a spot shows a layer the face
under it is hidden. tools/make_face_spots.py lays the mask spots over that region.

    python3 tools/art_facial.py          # rewrites the facial art
"""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "art")

LINE = "#5D4037"
WHITE = "#FFFFFF"
PINK = "#FF4081"
TEAL = "#26C6DA"
SUNNY = "#FFD54F"
LILAC = "#B388FF"
MINT = "#A5D6A7"

# The treatment region: the face ellipse inside its outline, minus the eyes and the mouth.
FACE = (300.0, 330.0, 147.0, 162.0)
EYES = [(238.0, 341.0, 50.0, 54.0), (362.0, 341.0, 50.0, 54.0)]
MOUTH = (300.0, 456.0, 48.0, 31.0)
HOLES = EYES + [MOUTH]


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def ellipse_d(e):
    cx, cy, rx, ry = e
    return (f"M {f(cx - rx)} {f(cy)} A {f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)} "
            f"A {f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)} Z")


def region_d():
    return " ".join(ellipse_d(e) for e in [FACE] + HOLES)


def inside(e, x, y, margin=0.0):
    cx, cy, rx, ry = e
    return ((x - cx) / (rx - margin)) ** 2 + ((y - cy) / (ry - margin)) ** 2 <= 1


def in_region(x, y, margin):
    if not inside(FACE, x, y, margin):
        return False
    return not any(inside((h[0], h[1], h[2] + margin, h[3] + margin), x, y) for h in HOLES)


def scatter(seed, count, radius):
    rnd = random.Random(seed)
    pts = []
    tries = 0
    while len(pts) < count and tries < 20000:
        tries += 1
        x, y = rnd.uniform(150, 450), rnd.uniform(175, 490)
        if not in_region(x, y, radius + 8):
            continue
        if any(math.hypot(x - p[0], y - p[1]) < radius * 2.6 for p in pts):
            continue
        pts.append((x, y))
    return pts


def svg(w, h, comment, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {comment} -->\n' + "\n".join(
                "  " + b for b in body) + "\n</svg>\n")


def layer(name, comment, base, edge, texture):
    body = [f'<path d="{region_d()}" fill="{base}" fill-rule="evenodd" stroke="{edge}" '
            f'stroke-width="5" stroke-linejoin="round"/>']
    body += texture
    # The nose, so the face keeps its shape under the layer.
    body.append(f'<path d="M 288 396 Q 300 412 312 396" fill="none" stroke="{edge}" '
                'stroke-width="6" stroke-linecap="round"/>')
    # A soft shine on one cheek.
    body.append('<path d="M 190 250 Q 176 280 182 312" fill="none" stroke="#FFFFFF" '
                'stroke-width="9" stroke-linecap="round" stroke-opacity="0.6"/>')
    return name, svg(600, 900, comment, body)


def foam():
    tex = []
    for x, y in scatter(3, 26, 13):
        tex.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="13" fill="#E3F2FD" stroke="#90CAF9" '
                   'stroke-width="3"/>')
        tex.append(f'<circle cx="{f(x - 4)}" cy="{f(y - 4)}" r="3.5" fill="#FFFFFF"/>')
    return layer("facial_foam", "facial: cleanser foam over the whole treatment region",
                 "#FAFDFF", "#90CAF9", tex)


def pack(name, comment, base, edge, dot, seed, shape):
    tex = []
    for x, y in scatter(seed, 30, 8):
        if shape == "seed":
            tex.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="4" ry="6" fill="{dot}"/>')
        elif shape == "leaf":
            tex.append(f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="8" ry="4" fill="{dot}" '
                       f'transform="rotate(-30 {f(x)} {f(y)})"/>')
        else:
            tex.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="6" fill="{dot}" fill-opacity="0.8"/>')
    return layer(name, comment, base, edge, tex)


def tool(name, comment, body, size=240):
    return name, svg(size, size, comment, body)


def cleanser():
    return tool("facial_cleanser", "cleanser bottle with a foam puff at its up-left end", [
        '<g transform="rotate(-45 120 120)">',
        f'  <rect x="86" y="86" width="68" height="130" rx="26" ry="26" fill="{TEAL}" '
        f'stroke="{LINE}" stroke-width="6"/>',
        '  <rect x="100" y="120" width="40" height="56" rx="12" ry="12" fill="#FFFFFF" '
        f'stroke="{LINE}" stroke-width="4"/>',
        f'  <path d="M 112 136 L 128 136 M 112 150 L 128 150 M 112 164 L 122 164" fill="none" '
        f'stroke="{PINK}" stroke-width="4" stroke-linecap="round"/>',
        f'  <rect x="98" y="58" width="44" height="34" rx="10" ry="10" fill="{PINK}" '
        f'stroke="{LINE}" stroke-width="6"/>',
        '  <path d="M 120 58 L 120 40" fill="none" stroke="#5D4037" stroke-width="12" '
        'stroke-linecap="round"/>',
        '  <path d="M 94 40 C 78 40 74 18 92 14 C 96 0 120 -2 124 10 C 136 0 156 6 152 22 '
        'C 168 26 164 46 148 46 Z" fill="#FFFFFF" stroke="#90CAF9" stroke-width="5" '
        'stroke-linejoin="round"/>',
        '  <circle cx="106" cy="26" r="5" fill="#E3F2FD"/>',
        '  <circle cx="134" cy="30" r="6" fill="#E3F2FD"/>',
        '</g>'])


def sponge():
    holes = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFB300"/>'
        for x, y, r in [(80, 96, 9), (118, 84, 7), (154, 102, 10), (98, 136, 8), (140, 144, 7),
                        (170, 136, 6), (72, 130, 5), (120, 116, 5)])
    return tool("facial_sponge", "a soft yellow sponge", [
        f'<path d="M 42 96 C 36 60 80 52 120 56 C 164 58 206 64 200 104 C 210 140 196 176 '
        f'150 180 C 110 184 56 184 44 150 C 34 130 40 112 42 96 Z" fill="{SUNNY}" '
        f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        holes,
        '<path d="M 62 80 Q 90 66 124 68" fill="none" stroke="#FFF3C4" stroke-width="7" '
        'stroke-linecap="round"/>'])


def towel():
    return tool("facial_towel", "a folded mint towel with pink stripes", [
        f'<path d="M 40 70 C 40 52 56 44 74 44 L 190 44 C 206 44 214 56 212 72 L 204 176 '
        f'C 202 192 190 200 174 200 L 62 200 C 46 200 36 190 36 174 Z" fill="{MINT}" '
        f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M 38 150 L 208 150 M 38 166 L 206 166" fill="none" stroke="{PINK}" '
        'stroke-width="7"/>',
        '<path d="M 60 64 Q 120 56 190 62" fill="none" stroke="#E8F5E9" stroke-width="8" '
        'stroke-linecap="round"/>',
        f'<path d="M 70 96 Q 120 110 178 94" fill="none" stroke="#81C784" stroke-width="5" '
        'stroke-linecap="round"/>'])


def brush(name, colour, edge):
    return tool(name, "a face-pack brush, bristles up-left, dipped in the pack", [
        '<g transform="rotate(-45 120 120)">',
        f'  <rect x="106" y="110" width="28" height="118" rx="14" ry="14" fill="{LILAC}" '
        f'stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="98" y="92" width="44" height="26" rx="6" ry="6" fill="{SUNNY}" '
        f'stroke="{LINE}" stroke-width="5"/>',
        f'  <path d="M 96 94 C 88 60 96 30 120 14 C 144 30 152 60 144 94 Z" fill="#FFF8E1" '
        f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'  <path d="M 100 60 C 100 40 108 26 120 18 C 132 26 140 40 140 60 Z" fill="{colour}" '
        f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>',
        '</g>'])


def jar(name, colour, edge, emblem):
    return tool(name, "a jar of face pack to choose", [
        f'<path d="M 40 86 L 160 86 L 152 176 C 150 188 140 194 128 194 L 72 194 C 60 194 '
        f'50 188 48 176 Z" fill="#FFFFFF" stroke="{LINE}" stroke-width="6" '
        'stroke-linejoin="round"/>',
        f'<path d="M 46 100 L 154 100 L 150 140 L 50 140 Z" fill="{colour}"/>',
        f'<ellipse cx="100" cy="86" rx="64" ry="16" fill="{colour}" stroke="{LINE}" '
        'stroke-width="6"/>',
        f'<path d="M 70 84 C 80 70 92 66 100 74 C 110 62 126 70 130 84" fill="{colour}" '
        f'stroke="{edge}" stroke-width="4" stroke-linecap="round"/>',
        emblem], size=200)


def emblem_leaf():
    return (f'<path d="M 70 166 C 70 136 100 124 132 130 C 130 160 104 176 70 166 Z" '
            f'fill="#66BB6A" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M 76 160 Q 100 146 122 136" fill="none" stroke="#E8F5E9" '
            f'stroke-width="3" stroke-linecap="round"/>')


def emblem_berry():
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="2.5" ry="3.5" fill="#FFF59D"/>'
                    for x, y in [(92, 150), (108, 150), (100, 162), (90, 166), (110, 166)])
    return (f'<path d="M 100 184 C 80 170 74 150 82 140 C 90 132 110 132 118 140 C 126 150 '
            f'120 170 100 184 Z" fill="#EC407A" stroke="{LINE}" stroke-width="4" '
            f'stroke-linejoin="round"/>' + seeds +
            f'<path d="M 86 138 L 100 128 L 114 138 Z" fill="#66BB6A" stroke="{LINE}" '
            f'stroke-width="3" stroke-linejoin="round"/>')


def emblem_honey():
    return (f'<path d="M 100 126 C 112 146 124 158 124 170 C 124 184 112 190 100 190 '
            f'C 88 190 76 184 76 170 C 76 158 88 146 100 126 Z" fill="#FFB300" '
            f'stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M 88 168 Q 88 178 96 182" fill="none" stroke="#FFF3C4" stroke-width="4" '
            'stroke-linecap="round"/>')


def cucumber():
    seeds = "".join(
        f'<ellipse cx="{f(80 + 26 * math.cos(a))}" cy="{f(80 + 26 * math.sin(a))}" rx="3.5" '
        f'ry="6" fill="#F1F8E9" transform="rotate({f(math.degrees(a) + 90)} '
        f'{f(80 + 26 * math.cos(a))} {f(80 + 26 * math.sin(a))})"/>'
        for a in [i * math.pi / 4 for i in range(8)])
    return "facial_cucumber", svg(160, 160, "a cucumber slice", [
        f'<circle cx="80" cy="80" r="70" fill="#43A047" stroke="{LINE}" stroke-width="6"/>',
        '<circle cx="80" cy="80" r="58" fill="#C5E1A5"/>',
        '<circle cx="80" cy="80" r="40" fill="#DCEDC8"/>',
        seeds,
        '<path d="M 40 56 Q 52 36 76 30" fill="none" stroke="#FFFFFF" stroke-width="6" '
        'stroke-linecap="round" stroke-opacity="0.7"/>'])


def plate():
    return "facial_plate", svg(440, 160, "a round plate for the cucumber slices", [
        f'<ellipse cx="220" cy="96" rx="206" ry="56" fill="#FFFFFF" stroke="{LINE}" '
        'stroke-width="6"/>',
        f'<ellipse cx="220" cy="90" rx="150" ry="34" fill="#F3E5F5" stroke="{LILAC}" '
        'stroke-width="5"/>'])


def nose_heart():
    return "facial_nose_heart", svg(96, 96, "a pulsing heart for the nose", [
        f'<path d="M 48 82 C 20 62 8 46 14 30 C 20 14 40 12 48 28 C 56 12 76 14 82 30 '
        f'C 88 46 76 62 48 82 Z" fill="{PINK}" stroke="{LINE}" stroke-width="5" '
        'stroke-linejoin="round"/>',
        '<path d="M 26 32 Q 30 24 38 24" fill="none" stroke="#FFFFFF" stroke-width="5" '
        'stroke-linecap="round"/>'])


def nose_star():
    pts = []
    for i in range(10):
        r = 40 if i % 2 == 0 else 18
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{f(48 + r * math.cos(a))},{f(50 + r * math.sin(a))}")
    return "facial_nose_star", svg(96, 96, "a pulsing star for the nose", [
        f'<polygon points="{" ".join(pts)}" fill="{SUNNY}" stroke="{LINE}" stroke-width="5" '
        'stroke-linejoin="round"/>'])


def menu_panel():
    return "facial_menu_panel", svg(300, 740, "the face-pack menu's backing board", [
        f'<rect x="10" y="18" width="280" height="712" rx="60" ry="60" fill="#F48FB1" '
        f'stroke="{LINE}" stroke-width="6"/>',
        f'<rect x="10" y="8" width="280" height="712" rx="60" ry="60" fill="#F8BBD0" '
        f'stroke="{LINE}" stroke-width="6"/>',
        '<rect x="34" y="32" width="232" height="664" rx="44" ry="44" fill="#FFFFFF" '
        'fill-opacity="0.75"/>',
        '<path d="M 70 22 L 230 22" fill="none" stroke="#FFFFFF" stroke-width="6" '
        'stroke-linecap="round" stroke-opacity="0.8"/>'])


def timer_face():
    return "facial_timer", svg(260, 260, "the rest timer: a clock with a ring to empty", [
        f'<circle cx="130" cy="138" r="112" fill="#FFFFFF" stroke="{LINE}" stroke-width="6"/>',
        f'<rect x="108" y="6" width="44" height="26" rx="10" ry="10" fill="{PINK}" '
        f'stroke="{LINE}" stroke-width="5"/>',
        f'<circle cx="130" cy="138" r="72" fill="#E8F5E9" stroke="{LINE}" stroke-width="4"/>'])


def timer_ring():
    return "facial_timer_ring", svg(260, 260, "the timer's ring, emptied as the rest goes by", [
        f'<circle cx="130" cy="138" r="92" fill="none" stroke="{MINT}" stroke-width="30"/>',
        f'<circle cx="130" cy="138" r="92" fill="none" stroke="#66BB6A" stroke-width="6"/>'])


def level_button():
    body = [
        f'<rect x="8" y="18" width="344" height="336" rx="52" ry="52" fill="#FF8F00" '
        f'stroke="{LINE}" stroke-width="6"/>',
        f'<rect x="8" y="6" width="344" height="336" rx="52" ry="52" fill="{SUNNY}" '
        f'stroke="{LINE}" stroke-width="6"/>',
        f'<rect x="36" y="34" width="288" height="280" rx="32" ry="32" fill="#E0F7FA" '
        f'stroke="{LINE}" stroke-width="5"/>',
        # hair, face with a mint pack and cucumbers on the eyes
        f'<path d="M 180 58 C 110 58 86 110 90 170 C 92 220 84 270 110 296 L 250 296 '
        f'C 276 270 268 220 270 170 C 274 110 250 58 180 58 Z" fill="#B86B34" '
        f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'<ellipse cx="180" cy="190" rx="78" ry="88" fill="{MINT}" stroke="{LINE}" '
        'stroke-width="6"/>',
        '<path d="M 110 150 C 120 100 150 92 180 92 C 210 92 240 100 250 150 C 230 126 '
        f'200 118 180 118 C 160 118 130 126 110 150 Z" fill="#B86B34" stroke="{LINE}" '
        'stroke-width="5" stroke-linejoin="round"/>',
    ]
    for cx in (148, 212):
        body += [f'<circle cx="{cx}" cy="180" r="26" fill="#43A047" stroke="{LINE}" '
                 'stroke-width="5"/>',
                 f'<circle cx="{cx}" cy="180" r="19" fill="#C5E1A5"/>',
                 f'<circle cx="{cx}" cy="180" r="9" fill="#DCEDC8"/>']
    body += [f'<path d="M 160 238 Q 180 256 200 238" fill="#FF6FA3" stroke="{LINE}" '
             'stroke-width="5" stroke-linejoin="round"/>',
             '<circle cx="150" cy="226" r="5" fill="#81C784"/>',
             '<circle cx="214" cy="222" r="5" fill="#81C784"/>',
             '<circle cx="182" cy="140" r="5" fill="#81C784"/>',
             # a sponge in the corner
             f'<path d="M 236 266 C 232 246 256 240 280 244 C 304 246 312 262 306 282 '
             f'C 300 300 248 302 240 290 Z" fill="{SUNNY}" stroke="{LINE}" stroke-width="5" '
             'stroke-linejoin="round"/>',
             '<circle cx="262" cy="262" r="5" fill="#FFB300"/>',
             '<circle cx="286" cy="276" r="6" fill="#FFB300"/>']
    return "level_button_facial", svg(360, 360,
                                      "level button for the facial: a face with a pack and "
                                      "cucumber slices", body)


def main():
    files = [
        foam(),
        pack("facial_pack_mint", "facial: mint face pack over the treatment region",
             "#A5D6A7", "#66BB6A", "#81C784", 5, "leaf"),
        pack("facial_pack_berry", "facial: strawberry face pack over the treatment region",
             "#F8BBD0", "#F06292", "#EC407A", 7, "seed"),
        pack("facial_pack_honey", "facial: honey face pack over the treatment region",
             "#FFE082", "#FFB300", "#FFB300", 11, "dot"),
        cleanser(), sponge(), towel(),
        brush("facial_brush_mint", "#A5D6A7", "#66BB6A"),
        brush("facial_brush_berry", "#F8BBD0", "#F06292"),
        brush("facial_brush_honey", "#FFE082", "#FFB300"),
        jar("facial_jar_mint", "#A5D6A7", "#66BB6A", emblem_leaf()),
        jar("facial_jar_berry", "#F8BBD0", "#F06292", emblem_berry()),
        jar("facial_jar_honey", "#FFE082", "#FFB300", emblem_honey()),
        cucumber(), plate(), menu_panel(), nose_heart(), nose_star(), timer_face(), timer_ring(),
        level_button(),
    ]
    for name, text in files:
        with open(os.path.join(OUT, name + ".svg"), "w") as fh:
            fh.write(text)
    print(f"{len(files)} files written to assets/art/")


if __name__ == "__main__":
    main()
