#!/usr/bin/env python3
"""Writes the hair colouring level's SVGs into assets/art/ (every file named colour_*.svg, and
the level's selection picture level_button_colour.svg).

Each shade dresses the same set of pieces (a cap, a bottle, a swirl of colour in the bowl, the
finished mixture, a loaded brush, a swatch for the shade board) and the coloured hair. The
coloured hair is the character's long straight hair (hair_front_straight.svg, written by
tools/art_character.py) and its long back hair (hair_back_long.svg) with the hair colours
swapped for the shade's, so it lines up with the character exactly and stays a complete,
opaque picture of the hair region, as a look revealed spot by spot must be.

    python3 tools/art_colour.py             # rewrites the colour level's art
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "assets", "art")

LINE = "#5D4037"
WHITE = "#FFFFFF"
CREAM = "#FFF8E1"
CREAM_SHADE = "#FFE0B2"
PINK = "#FF4081"
TEAL = "#26C6DA"
TEAL_DARK = "#00ACC1"
SUNNY = "#FFD54F"
LILAC = "#B388FF"
FLOOR = "#F8BBD0"
WALL = "#FCE4EC"

# The hair colours of the character's art, and the parts of a shade that replace them.
HAIR_PARTS = {"#B86B34": "base", "#D98C4A": "light", "#F3B77E": "shine", "#8E4F24": "back",
              "#7A4220": "dark"}

SHADES = [
    # name, base, light, shine, back, dark
    ("pink", "#F06292", "#F48FB1", "#F8BBD0", "#D81B60", "#AD1457"),
    ("blue", "#4FC3F7", "#81D4FA", "#B3E5FC", "#039BE5", "#0277BD"),
    ("purple", "#9575CD", "#B39DDB", "#D1C4E9", "#673AB7", "#512DA8"),
    ("sunny", "#FFCA28", "#FFE082", "#FFF3C4", "#FFA000", "#E68A00"),
]


def shade_parts(shade):
    name, base, light, shine, back, dark = shade
    return {"name": name, "base": base, "light": light, "shine": shine, "back": back, "dark": dark}


def write(name, width, height, title, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {title} -->\n' + "\n".join(body) + "\n</svg>\n")
    with open(os.path.join(ART, name), "w") as fh:
        fh.write(text)


def stroke(d, color=LINE, width=6, extra=""):
    return (f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def shape(d, fill, width=6, extra=""):
    return (f'  <path d="{d}" fill="{fill}" stroke="{LINE}" stroke-width="{width}" '
            f'stroke-linejoin="round"{extra}/>')


def recoloured(source, s):
    with open(os.path.join(ART, source)) as fh:
        text = fh.read()
    for old, part in HAIR_PARTS.items():
        text = text.replace(old, s[part])
    return text


# ---------------------------------------------------------------------------------- pieces

BOTTLE_BODY = ("M 44 96 C 44 82 56 76 62 70 L 62 40 L 88 40 L 88 70 C 94 76 106 82 106 96 "
               "L 118 118 C 126 132 128 146 128 160 L 128 232 C 128 246 118 254 104 254 "
               "L 46 254 C 32 254 22 246 22 232 L 22 160 C 22 146 24 132 32 118 Z")


def heart(cx, cy, r, fill):
    d = (f"M {cx} {cy + r} C {cx - r * 1.6} {cy} {cx - r * 1.1} {cy - r * 1.2} {cx} {cy - r * 0.45} "
         f"C {cx + r * 1.1} {cy - r * 1.2} {cx + r * 1.6} {cy} {cx} {cy + r} Z")
    return shape(d, fill, 4)


def bottle(s):
    return [
        "  <!-- colour bottle (its cap is a piece of its own) -->",
        shape(BOTTLE_BODY, s["base"]),
        stroke("M 38 150 C 38 140 40 130 46 122", s["shine"], 10),
        f'  <rect x="36" y="160" width="78" height="66" rx="16" ry="16" fill="{WHITE}" stroke="{LINE}" stroke-width="5"/>',
        heart(75, 193, 17, s["base"]),
        f'  <rect x="56" y="34" width="38" height="14" rx="6" ry="6" fill="{s["light"]}" stroke="{LINE}" stroke-width="5"/>',
    ]


def cap(s):
    return [
        "  <!-- bottle cap -->",
        shape("M 22 84 L 22 40 C 22 18 36 8 55 8 C 74 8 88 18 88 40 L 88 84 Z", s["dark"]),
        stroke("M 38 30 L 38 76 M 55 24 L 55 76 M 72 30 L 72 76", s["back"], 5),
        stroke("M 30 40 C 30 26 38 18 48 16", s["light"], 6),
    ]


def developer():
    body = BOTTLE_BODY
    return [
        "  <!-- developer bottle: white with a teal cap and a drop on its label -->",
        shape(body, WHITE),
        stroke("M 38 150 C 38 140 40 130 46 122", "#E0F7FA", 10),
        f'  <rect x="36" y="160" width="78" height="66" rx="16" ry="16" fill="#E0F7FA" stroke="{LINE}" stroke-width="5"/>',
        shape("M 75 172 C 66 186 60 194 60 202 C 60 211 67 216 75 216 C 83 216 90 211 90 202 "
              "C 90 194 84 186 75 172 Z", TEAL, 4),
        shape("M 50 46 L 50 14 C 50 6 58 2 75 2 C 92 2 100 6 100 14 L 100 46 Z", TEAL),
        stroke("M 64 12 L 64 40 M 86 12 L 86 40", TEAL_DARK, 5),
    ]


def bowl():
    return [
        "  <!-- mixing bowl: its opening at the top holds the cream and the colour -->",
        f'  <ellipse cx="170" cy="62" rx="150" ry="44" fill="{FLOOR}" stroke="{LINE}" stroke-width="6"/>',
        f'  <ellipse cx="170" cy="66" rx="128" ry="32" fill="#F48FB1"/>',
        shape("M 20 62 C 24 150 90 196 170 196 C 250 196 316 150 320 62 C 300 96 240 110 170 110 "
              "C 100 110 40 96 20 62 Z", PINK),
        stroke("M 48 110 C 66 144 96 162 126 170", "#FF80AB", 10),
        f'  <ellipse cx="170" cy="192" rx="70" ry="10" fill="#E91E63"/>',
    ]


def pool(fill, extra=()):
    return [
        f'  <ellipse cx="130" cy="34" rx="124" ry="28" fill="{fill}"/>',
        *extra,
    ]


def cream():
    return pool(CREAM, [stroke("M 60 30 C 90 18 140 18 176 28", WHITE, 8),
                        stroke("M 96 44 C 120 50 160 48 190 40", CREAM_SHADE, 6)])


def swirl(s):
    return pool(CREAM, [
        stroke("M 24 34 C 50 10 110 8 140 24 C 170 40 210 40 236 30", s["base"], 14),
        stroke("M 50 46 C 90 56 140 54 170 40", s["light"], 10),
        stroke("M 120 20 C 130 14 150 14 160 20", WHITE, 6),
    ])


def mixed(s):
    return pool(s["base"], [
        stroke("M 44 32 C 80 16 150 14 200 26", s["shine"], 10),
        stroke("M 70 46 C 110 54 160 52 200 42", s["back"], 6),
    ])


def foam():
    bubbles = [(40, 40, 14), (70, 30, 18), (104, 42, 12), (140, 28, 20), (176, 40, 14), (210, 32, 16),
               (90, 14, 10), (160, 12, 9)]
    out = ["  <!-- foam bubbles rising while the colour is stirred -->"]
    for x, y, r in bubbles:
        out.append(f'  <circle cx="{x}" cy="{y + 8}" r="{r}" fill="{WHITE}" fill-opacity="0.85" stroke="{LINE}" stroke-width="3"/>')
        out.append(f'  <circle cx="{x - r * 0.35:.1f}" cy="{y + 8 - r * 0.35:.1f}" r="{r * 0.25:.1f}" fill="{WHITE}"/>')
    return out


def brush(s):
    return [
        "  <!-- tinting brush: flat bristles up, loaded with colour; handle down -->",
        shape("M 56 128 L 74 128 L 78 282 C 78 292 52 292 52 282 Z", PINK),
        stroke("M 60 150 L 62 270", "#FF80AB", 5),
        f'  <rect x="34" y="104" width="62" height="30" rx="8" ry="8" fill="{SUNNY}" stroke="{LINE}" stroke-width="5"/>',
        shape("M 30 108 L 26 30 C 26 14 40 8 65 8 C 90 8 104 14 104 30 L 100 108 Z", CREAM),
        shape("M 28 70 L 26 30 C 26 14 40 8 65 8 C 90 8 104 14 104 30 L 102 70 C 88 80 42 80 28 70 Z", s["base"]),
        stroke("M 42 22 C 44 36 44 50 42 60", s["shine"], 6),
        stroke("M 50 90 L 50 104 M 65 90 L 65 104 M 80 90 L 80 104", CREAM_SHADE, 4),
    ]


def drop():
    return [
        "  <!-- a drop (white: the game tints it per shade) -->",
        f'  <path d="M 24 4 C 14 22 6 34 6 44 C 6 54 14 60 24 60 C 34 60 42 54 42 44 C 42 34 34 22 24 4 Z" fill="{WHITE}"/>',
        f'  <ellipse cx="17" cy="44" rx="4" ry="7" fill="#E0E0E0"/>',
    ]


def swatch(s):
    return [
        f"  <!-- shade button: a lock of {s['name']} hair in a round frame -->",
        f'  <circle cx="100" cy="104" r="90" fill="{s["dark"]}" stroke="{LINE}" stroke-width="6"/>',
        f'  <circle cx="100" cy="98" r="90" fill="{WHITE}" stroke="{LINE}" stroke-width="6"/>',
        f'  <circle cx="100" cy="98" r="72" fill="{WALL}"/>',
        shape("M 100 34 C 70 40 60 70 66 100 C 72 130 60 150 70 166 C 86 160 92 140 92 120 "
              "C 100 140 110 156 130 162 C 138 140 126 120 128 100 C 132 70 128 40 100 34 Z", s["base"]),
        stroke("M 86 56 C 80 76 82 100 86 120", s["shine"], 8),
        stroke("M 112 66 C 116 90 114 110 112 130", s["back"], 5),
    ]


def board():
    return [
        "  <!-- the shade board: a soft panel behind the four shade buttons -->",
        f'  <rect x="6" y="18" width="1228" height="316" rx="60" ry="60" fill="#E91E63" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="6" y="6" width="1228" height="316" rx="60" ry="60" fill="{WHITE}" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="30" y="30" width="1180" height="268" rx="42" ry="42" fill="{WALL}" stroke="{FLOOR}" stroke-width="6"/>',
    ]


def curtain():
    out = [
        "  <!-- the sheet that covers the change from the table to the character -->",
        f'  <rect x="0" y="0" width="1920" height="1080" fill="{LILAC}"/>',
    ]
    stars = [(260, 220, 60), (760, 160, 40), (1500, 260, 70), (420, 760, 50), (1100, 620, 90),
             (1680, 840, 50), (900, 920, 36), (200, 520, 30), (1760, 480, 34), (640, 460, 26)]
    for x, y, r in stars:
        d = (f"M {x} {y - r} Q {x + r * 0.2} {y - r * 0.2} {x + r} {y} Q {x + r * 0.2} {y + r * 0.2} {x} {y + r} "
             f"Q {x - r * 0.2} {y + r * 0.2} {x - r} {y} Q {x - r * 0.2} {y - r * 0.2} {x} {y - r} Z")
        out.append(f'  <path d="{d}" fill="{WHITE}" fill-opacity="0.85"/>')
    return out


def level_button():
    s = shade_parts(SHADES[0])
    return [
        "  <defs>",
        '    <linearGradient id="sky" x1="0" y1="36" x2="0" y2="324" gradientUnits="userSpaceOnUse">',
        '      <stop offset="0" stop-color="#F3E5F5"/>',
        '      <stop offset="1" stop-color="#E1BEE7"/>',
        "    </linearGradient>",
        "  </defs>",
        "  <!-- frame -->",
        f'  <rect x="8" y="18" width="344" height="336" rx="52" ry="52" fill="#FF8F00" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="8" y="6" width="344" height="336" rx="52" ry="52" fill="{SUNNY}" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="36" y="34" width="288" height="280" rx="32" ry="32" fill="url(#sky)" stroke="{LINE}" stroke-width="5"/>',
        stroke("M 70 20 L 290 20", "#FFF3C4", 6),
        "  <!-- a lock of hair half brown, half freshly pink -->",
        shape("M 150 60 C 110 70 98 120 104 170 C 110 220 96 250 110 282 L 196 282 "
              "C 206 250 196 220 200 170 C 204 120 196 66 150 60 Z", "#B86B34"),
        shape("M 150 60 C 176 62 196 90 200 130 C 202 160 198 200 200 230 C 204 256 200 270 196 282 "
              "L 150 282 C 156 240 148 200 152 160 C 156 120 160 90 150 60 Z", s["base"]),
        stroke("M 176 100 C 182 130 182 170 178 210", s["shine"], 8),
        stroke("M 124 110 C 120 140 120 180 124 220", "#D98C4A", 8),
        "  <!-- the bowl and the brush -->",
        '  <g transform="translate(196 196) scale(0.42)">',
        *["  " + line for line in bowl()],
        "  </g>",
        '  <g transform="translate(232 64) rotate(28) scale(0.6)">',
        *["  " + line for line in brush(s)],
        "  </g>",
    ]


def main():
    for shade in SHADES:
        s = shade_parts(shade)
        n = s["name"]
        with open(os.path.join(ART, f"colour_hair_front_{n}.svg"), "w") as fh:
            fh.write(recoloured("hair_front_straight.svg", s))
        with open(os.path.join(ART, f"colour_hair_back_{n}.svg"), "w") as fh:
            fh.write(recoloured("hair_back_long.svg", s))
        write(f"colour_bottle_{n}.svg", 150, 260, f"{n} colour bottle", bottle(s))
        write(f"colour_cap_{n}.svg", 110, 90, f"{n} bottle cap", cap(s))
        write(f"colour_swirl_{n}.svg", 260, 68, f"{n} colour swirled into the cream", swirl(s))
        write(f"colour_mixed_{n}.svg", 260, 68, f"{n} colour, mixed smooth", mixed(s))
        write(f"colour_brush_{n}.svg", 130, 300, f"brush loaded with {n} colour", brush(s))
        write(f"colour_swatch_{n}.svg", 200, 200, f"{n} shade button", swatch(s))
    write("colour_developer.svg", 150, 260, "developer bottle", developer())
    write("colour_bowl.svg", 340, 200, "mixing bowl", bowl())
    write("colour_cream.svg", 260, 68, "developer cream in the bowl", cream())
    write("colour_foam.svg", 240, 68, "foam bubbles", foam())
    write("colour_drop.svg", 48, 64, "drop", drop())
    write("colour_board.svg", 1240, 340, "shade board", board())
    write("colour_curtain.svg", 1920, 1080, "view change sheet", curtain())
    write("level_button_colour.svg", 360, 360, "level button for hair colouring: a lock of hair "
          "turning pink, the bowl and the brush", level_button())


if __name__ == "__main__":
    main()
