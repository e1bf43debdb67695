#!/usr/bin/env python3
"""Writes the character's layered SVGs into assets/art/.

Every character layer shares one 600x900 canvas with its origin at the top-left, so the game can
draw all of them at the same position and they line up. The shapes that several layers must agree
on (the face, the shoulders, the hair region) are defined once here, which is why the layers are
written by this script rather than edited one by one.

The hair looks are revealed over each other spot by spot, so each front look is a complete,
opaque picture of the whole front hair region: it first paints that region (zone_path) in the
salon wall colour and the forehead in skin, then its own hair on top. Whatever look was there
before is hidden wherever the new one has been revealed.

    python3 tools/art_character.py          # rewrites the character layers
"""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "art")

W, H = 600, 900
MID = W / 2

# Palette (see assets/art/README.md)
WALL = "#FCE4EC"
LINE = "#5D4037"
SKIN = "#FFD9C2"
SKIN_SHADE = "#F6C1A6"
CHEEK = "#FF9E9E"
PINK = "#FF4081"
LIPS = "#F06292"
LILAC = "#B388FF"
LILAC_DARK = "#9575CD"
SUNNY = "#FFD54F"
HAIR = "#B86B34"
HAIR_LIGHT = "#D98C4A"
HAIR_SHINE = "#F3B77E"
HAIR_DARK = "#8E4F24"
BROW = "#7A4A2A"
IRIS = "#6D4C41"
PUPIL = "#3E2723"
WHITE = "#FFFFFF"

OUTLINE = 6

# Face: an ellipse; FACE_OUT is the outer edge of its outline.
FACE = (300.0, 330.0, 150.0, 165.0)
FACE_OUT = (300.0, 330.0, 153.0, 168.0)
# Hair never covers the face below this line (the brows and eyes live below it).
CAP_Y = 258.0


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def pt(p):
    return f"{f(p[0])} {f(p[1])}"


# ----------------------------------------------------------------------------- path helpers
# A run is a start point and a list of segments: ("L", p), ("C", c1, c2, p), ("Q", c, p),
# ("A", rx, ry, large, sweep, p).


class Run:
    def __init__(self, start, segs=None):
        self.start = start
        self.segs = list(segs or [])

    @property
    def end(self):
        return self.segs[-1][-1] if self.segs else self.start

    def points(self):
        out = [self.start]
        for s in self.segs:
            out.append(s[-1])
        return out

    def reversed(self):
        pts = self.points()
        segs = []
        for i in range(len(self.segs) - 1, -1, -1):
            s, to = self.segs[i], pts[i]
            if s[0] == "L":
                segs.append(("L", to))
            elif s[0] == "C":
                segs.append(("C", s[2], s[1], to))
            elif s[0] == "Q":
                segs.append(("Q", s[1], to))
            elif s[0] == "A":
                segs.append(("A", s[1], s[2], s[3], 1 - s[4], to))
        return Run(pts[-1], segs)

    def mirrored(self):
        m = lambda p: (W - p[0], p[1])
        segs = []
        for s in self.segs:
            if s[0] == "A":
                segs.append(("A", s[1], s[2], s[3], 1 - s[4], m(s[5])))
            else:
                segs.append((s[0],) + tuple(m(p) for p in s[1:]))
        return Run(m(self.start), segs)

    def then(self, other):
        return Run(self.start, self.segs + other.segs)

    def d(self, move=True):
        parts = [f"M {pt(self.start)}"] if move else []
        for s in self.segs:
            if s[0] == "A":
                parts.append(f"A {f(s[1])} {f(s[2])} 0 {s[3]} {s[4]} {pt(s[5])}")
            else:
                parts.append(s[0] + " " + " ".join(pt(p) for p in s[1:]))
        return " ".join(parts)


def chain(start, *segs):
    return Run(start, segs)


def closed(*runs):
    d = runs[0].d()
    for r in runs[1:]:
        d += " " + r.d(move=False)
    return d + " Z"


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def cubic_at(c, t):
    p0, p1, p2, p3 = c
    a, b, cc = lerp(p0, p1, t), lerp(p1, p2, t), lerp(p2, p3, t)
    d, e = lerp(a, b, t), lerp(b, cc, t)
    return lerp(d, e, t)


def cubic_split(c, t):
    p0, p1, p2, p3 = c
    a, b, cc = lerp(p0, p1, t), lerp(p1, p2, t), lerp(p2, p3, t)
    d, e = lerp(a, b, t), lerp(b, cc, t)
    m = lerp(d, e, t)
    return (p0, a, d, m), (m, e, cc, p3)


def cubic_sub(c, t0, t1):
    if t1 < t0:
        return cubic_rev(cubic_sub(c, t1, t0))
    _, right = cubic_split(c, t0)
    left, _ = cubic_split(right, (t1 - t0) / (1 - t0) if t0 < 1 else 0)
    return left


def cubic_rev(c):
    return (c[3], c[2], c[1], c[0])


def cubic_run(c):
    return Run(c[0], [("C", c[1], c[2], c[3])])


def cubic_t_for(c, axis, value):
    """Parameter where the cubic's x (axis 0) or y (axis 1) reaches value (monotonic curves)."""
    lo, hi = 0.0, 1.0
    up = cubic_at(c, 1)[axis] > cubic_at(c, 0)[axis]
    for _ in range(60):
        mid = (lo + hi) / 2
        v = cubic_at(c, mid)[axis]
        if (v < value) == up:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def shift(c, dx, dy):
    return tuple((p[0] + dx, p[1] + dy) for p in c)


def face_x(y, e=FACE, side=-1):
    cx, cy, rx, ry = e
    return cx + side * rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))


def sample_run(run, step):
    """Points along a run made of L/C/Q segments, about step apart."""
    fine = [run.start]
    p = run.start
    for s in run.segs:
        if s[0] == "L":
            pts = [lerp(p, s[1], i / 40) for i in range(1, 41)]
        elif s[0] == "C":
            pts = [cubic_at((p, s[1], s[2], s[3]), i / 80) for i in range(1, 81)]
        elif s[0] == "Q":
            c1 = lerp(p, s[1], 2 / 3)
            c2 = lerp(s[2], s[1], 2 / 3)
            pts = [cubic_at((p, c1, c2, s[2]), i / 80) for i in range(1, 81)]
        else:
            raise ValueError("sample_run: no arcs")
        fine.extend(pts)
        p = s[-1]
    total = sum(math.dist(fine[i], fine[i + 1]) for i in range(len(fine) - 1))
    n = max(1, round(total / step))
    want = [total * i / n for i in range(n + 1)]
    out, acc, j = [], 0.0, 0
    for i in range(len(fine) - 1):
        seg = math.dist(fine[i], fine[i + 1])
        while j < len(want) and want[j] <= acc + seg + 1e-9:
            t = (want[j] - acc) / seg if seg else 0
            out.append(lerp(fine[i], fine[i + 1], t))
            j += 1
        acc += seg
    while len(out) < n + 1:
        out.append(fine[-1])
    out[0], out[-1] = fine[0], fine[-1]
    return out


def normal_out(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1
    return (dy / n, -dx / n)


def bumpy(run, step, amps):
    """The run redrawn as a row of rounded bumps bulging to its left (outwards for our arches)."""
    pts = sample_run(run, step)
    segs = []
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        n = normal_out(a, b)
        amp = amps(i, len(pts) - 1)
        m = lerp(a, b, 0.5)
        segs.append(("Q", (m[0] + n[0] * amp * 2, m[1] + n[1] * amp * 2), b))
    return Run(pts[0], segs)


def scallops(run, step, bulge=1.0):
    """The run redrawn as a row of round curls (circle arcs) bulging to its left."""
    pts = sample_run(run, step)
    segs = []
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        r = math.dist(a, b) / 2 * bulge
        segs.append(("A", r, r, 0, 1, b))
    return Run(pts[0], segs)


def symmetric(left_half):
    """A left half (bottom-left up to the top middle) completed by its mirror image."""
    return left_half.then(left_half.mirrored().reversed())


# ----------------------------------------------------------------------------- shared geometry
# Left shoulder line of the top, from the neck out to the arm (the right one is its mirror).
SHOULDER = ((262.0, 547.0), (182.0, 550.0), (90.0, 571.0), (60.0, 661.0))
ARM_BOTTOM = (46.0, 900.0)
# The hair region stops just above the shoulder outline.
ZONE_BOTTOM = shift(SHOULDER, 0, -2.5)
T_INNER = cubic_t_for(ZONE_BOTTOM, 0, 162.0)
T_OUTER = cubic_t_for(ZONE_BOTTOM, 1, 636.0)
JAW_Y = 430.0
JAW = (face_x(JAW_Y, FACE_OUT), JAW_Y)
INNER_BOTTOM = cubic_at(ZONE_BOTTOM, T_INNER)
# Inner edge of the side hair, from the jaw down to the shoulder. Between it and the neck the
# back hair shows.
INNER_EDGE = (JAW, (JAW[0] - 5, 480.0), (INNER_BOTTOM[0] + 2, 560.0), INNER_BOTTOM)
# The face, excluded from the hair region below the forehead: from the right jaw over the top.
FACE_ARC = ("A", FACE_OUT[2], FACE_OUT[3], 1, 0, JAW)

ZONE_OUTER_LEFT = chain((10.0, 636.0), ("C", (-6.0, 510.0), (-4.0, 360.0), (30.0, 230.0)),
                        ("C", (70.0, 90.0), (180.0, 14.0), (300.0, 14.0)))


def inner_side(bottom_t):
    """Left inner boundary as a run going down: jaw -> inner edge -> shoulder out to bottom_t."""
    down = cubic_run(INNER_EDGE)
    along = cubic_run(cubic_sub(ZONE_BOTTOM, T_INNER, bottom_t))
    return down.then(along)


def hair_shape(outer_left_to_right, bottom_t):
    """Closed path: an outer arch (starting on the left shoulder line at bottom_t and ending at
    its mirror), then the inner boundary around the face back to the start."""
    left = inner_side(bottom_t)
    right_up = left.mirrored().reversed()
    face = Run(right_up.end, [("A", FACE_OUT[2], FACE_OUT[3], 1, 0, (W - right_up.end[0], right_up.end[1]))])
    return closed(outer_left_to_right, right_up, face, left)


def zone_path():
    outer = symmetric(ZONE_OUTER_LEFT)
    start_r = (W - cubic_at(ZONE_BOTTOM, T_OUTER)[0], cubic_at(ZONE_BOTTOM, T_OUTER)[1])
    to_shoulder = Run(outer.end, [("L", start_r)])
    left = inner_side(T_OUTER)
    right_up = left.mirrored().reversed()
    face = Run(right_up.end, [("A", FACE_OUT[2], FACE_OUT[3], 1, 0, (W - right_up.end[0], right_up.end[1]))])
    return closed(outer, to_shoulder, right_up, face, left)


def cap_paths():
    x0, x1 = face_x(CAP_Y, FACE, -1), face_x(CAP_Y, FACE, 1)
    fill = f"M {f(x0)} {f(CAP_Y)} A {f(FACE[2])} {f(FACE[3])} 0 0 1 {f(x1)} {f(CAP_Y)} Z"
    edge = f"M {f(x0)} {f(CAP_Y)} A {f(FACE[2])} {f(FACE[3])} 0 0 1 {f(x1)} {f(CAP_Y)}"
    return fill, edge


def seam_lines():
    """The face and shoulder outlines where they border the hair region, drawn a little wider
    than in the head and body layers so they cover the soft edge of any look underneath."""
    # Both lines stay 1 px inside the outline they repeat, and reach 1 px past its outer edge.
    e = (FACE[0], FACE[1], FACE[2] + 1, FACE[3] + 1)
    cx, cy, rx, ry = e
    xl0, xl1 = face_x(CAP_Y, e, -1), face_x(JAW_Y, e, -1)
    face = (f"M {f(xl0)} {f(CAP_Y)} A {f(rx)} {f(ry)} 0 0 0 {f(xl1)} {f(JAW_Y)} "
            f"M {f(W - xl0)} {f(CAP_Y)} A {f(rx)} {f(ry)} 0 0 1 {f(W - xl1)} {f(JAW_Y)}")
    sh = cubic_run(cubic_sub(shift(SHOULDER, 0, -1), T_INNER - 0.03, T_OUTER + 0.03))
    shoulders = sh.d() + " " + sh.mirrored().d()
    return [
        f'  <path d="{face}" fill="none" stroke="{LINE}" stroke-width="{OUTLINE}"/>',
        f'  <path d="{shoulders}" fill="none" stroke="{LINE}" stroke-width="{OUTLINE}"/>',
    ]


def underlay(extra=()):
    fill, edge = cap_paths()
    return [
        "  <!-- the whole hair region in wall colour, and the forehead in skin: this look hides any look under it -->",
        f'  <path d="{zone_path()}" fill="{WALL}"/>',
        *extra,
        *seam_lines(),
        f'  <path d="{fill}" fill="{SKIN}"/>',
        f'  <path d="{edge}" fill="none" stroke="{LINE}" stroke-width="{OUTLINE}"/>',
    ]


def inner_edge_line():
    """Outline along the inner edge of the side hair, kept just inside the hair region."""
    left = shift(INNER_EDGE, -3, 0)
    left = (left[0], left[1], left[2], (left[3][0], left[3][1] - 5))
    right = cubic_run(left).mirrored()
    return (f'  <path d="{cubic_run(left).d()}" fill="none" stroke="{LINE}" stroke-width="{OUTLINE}" '
            f'stroke-linecap="round"/>\n'
            f'  <path d="{right.d()}" fill="none" stroke="{LINE}" stroke-width="{OUTLINE}" stroke-linecap="round"/>')


def zone_point(t):
    return cubic_at(ZONE_BOTTOM, t)


# ----------------------------------------------------------------------------- files


def svg(name, title, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f"  <!-- {title} -->\n" + "\n".join(body) + "\n</svg>\n")
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write(text)


def stroke(d, color=LINE, width=OUTLINE, extra=""):
    return (f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def body_layer():
    sh_r = cubic_run(SHOULDER).mirrored()
    top = closed(
        Run((338.0, 547.0), [("C", (334.0, 595.0), (266.0, 595.0), (262.0, 547.0))]),
        cubic_run(SHOULDER),
        Run(SHOULDER[3], [("L", ARM_BOTTOM), ("L", (W - ARM_BOTTOM[0], ARM_BOTTOM[1])), ("L", sh_r.end)]),
        sh_r.reversed(),
    )
    heart = ("M 300 812 C 268 788 244 768 244 744 C 244 726 258 714 274 714 "
             "C 286 714 296 722 300 732 C 304 722 314 714 326 714 C 342 714 356 726 356 744 "
             "C 356 768 332 788 300 812 Z")
    return [
        "  <defs>",
        '    <linearGradient id="topShade" x1="0" y1="545" x2="0" y2="900" gradientUnits="userSpaceOnUse">',
        f'      <stop offset="0" stop-color="{LILAC}"/>',
        '      <stop offset="1" stop-color="#A375F5"/>',
        "    </linearGradient>",
        "  </defs>",
        "  <!-- neck -->",
        f'  <path d="M 262 420 L 262 620 L 338 620 L 338 420 Z" fill="{SKIN}"/>',
        f'  <path d="M 262 470 Q 300 520 338 470 L 338 420 L 262 420 Z" fill="{SKIN_SHADE}"/>',
        stroke("M 262 440 L 262 555"),
        stroke("M 338 440 L 338 555"),
        "  <!-- top -->",
        f'  <path d="{top}" fill="url(#topShade)" stroke="{LINE}" stroke-width="{OUTLINE}" stroke-linejoin="round"/>',
        "  <!-- collar trim and folds -->",
        stroke("M 270 559 C 280 585 320 585 330 559", PINK, 9),
        stroke("M 108 900 C 112 830 114 780 122 730", LILAC_DARK, 5),
        stroke("M 492 900 C 488 830 486 780 478 730", LILAC_DARK, 5),
        "  <!-- heart -->",
        '  <g transform="translate(0 -55)">',
        f'    <path d="{heart}" fill="{PINK}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
        f'    <ellipse cx="270" cy="738" rx="9" ry="6" fill="{WHITE}" fill-opacity="0.7" transform="rotate(-30 270 738)"/>',
        "  </g>",
    ]


def head_layer():
    cx, cy, rx, ry = FACE
    return [
        "  <!-- ears (mostly hidden by the hair) -->",
        f'  <ellipse cx="152" cy="350" rx="28" ry="38" fill="{SKIN}" stroke="{LINE}" stroke-width="{OUTLINE}"/>',
        f'  <ellipse cx="448" cy="350" rx="28" ry="38" fill="{SKIN}" stroke="{LINE}" stroke-width="{OUTLINE}"/>',
        stroke("M 146 334 Q 136 350 148 366", SKIN_SHADE, 6),
        stroke("M 454 334 Q 464 350 452 366", SKIN_SHADE, 6),
        "  <!-- face -->",
        f'  <ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{SKIN}" stroke="{LINE}" stroke-width="{OUTLINE}"/>',
        "  <!-- cheeks -->",
        f'  <ellipse cx="208" cy="422" rx="28" ry="19" fill="{CHEEK}" fill-opacity="0.75"/>',
        f'  <ellipse cx="392" cy="422" rx="28" ry="19" fill="{CHEEK}" fill-opacity="0.75"/>',
        "  <!-- nose -->",
        stroke("M 290 398 Q 300 410 310 398", "#E39A7D", 6),
    ]


EYES = ((240.0, 345.0), (360.0, 345.0))


def eyes_open_layer():
    out = []
    for i, (x, y) in enumerate(EYES):
        side = -1 if i == 0 else 1
        out += [
            f'  <ellipse cx="{f(x)}" cy="{f(y)}" rx="37" ry="43" fill="{WHITE}" stroke="{LINE}" stroke-width="5"/>',
            f'  <circle cx="{f(x + side * 2)}" cy="{f(y + 6)}" r="28" fill="{IRIS}"/>',
            f'  <circle cx="{f(x + side * 2)}" cy="{f(y + 6)}" r="16" fill="{PUPIL}"/>',
            f'  <circle cx="{f(x + side * 2 + 10)}" cy="{f(y - 6)}" r="9" fill="{WHITE}"/>',
            f'  <circle cx="{f(x + side * 2 - 9)}" cy="{f(y + 17)}" r="4.5" fill="{WHITE}"/>',
            # upper lid line and a little lash at the outer corner
            stroke(f"M {f(x - 36)} {f(y - 8)} Q {f(x)} {f(y - 54)} {f(x + 36)} {f(y - 8)}", LINE, 7),
            stroke(f"M {f(x + side * 34)} {f(y - 16)} L {f(x + side * 46)} {f(y - 24)}", LINE, 6),
            stroke(f"M {f(x + side * 25)} {f(y - 30)} L {f(x + side * 33)} {f(y - 40)}", LINE, 6),
        ]
    return ["  <!-- eyes, open -->"] + out


def eyes_closed_layer():
    out = ["  <!-- skin over where the open eyes are, so this layer also works drawn over them -->"]
    for i, (x, y) in enumerate(EYES):
        side = -1 if i == 0 else 1
        out.append(f'  <ellipse cx="{f(x)}" cy="{f(y)}" rx="44" ry="48" fill="{SKIN}"/>')
        out.append(f'  <ellipse cx="{f(x + side * 36)}" cy="{f(y - 24)}" rx="18" ry="22" fill="{SKIN}"/>')
    out.append("  <!-- closed lids with lashes -->")
    for i, (x, y) in enumerate(EYES):
        side = -1 if i == 0 else 1
        out += [
            stroke(f"M {f(x - 34)} {f(y + 2)} Q {f(x)} {f(y + 30)} {f(x + 34)} {f(y + 2)}", LINE, 7),
            stroke(f"M {f(x - 14)} {f(y + 17)} L {f(x - 19)} {f(y + 29)}", LINE, 5),
            stroke(f"M {f(x + 14)} {f(y + 17)} L {f(x + 19)} {f(y + 29)}", LINE, 5),
            stroke(f"M {f(x + side * 32)} {f(y + 6)} L {f(x + side * 44)} {f(y + 12)}", LINE, 5),
        ]
    return out


def brows_layer():
    return [
        "  <!-- brows -->",
        stroke("M 204 288 Q 238 266 274 282", BROW, 11),
        stroke("M 396 288 Q 362 266 326 282", BROW, 11),
    ]


def lips_layer():
    upper = "M 262 440 Q 281 432 300 440 Q 319 432 338 440 Q 320 452 300 452 Q 280 452 262 440 Z"
    lower = "M 262 440 Q 280 452 300 452 Q 320 452 338 440 Q 330 476 300 477 Q 270 476 262 440 Z"
    return [
        "  <!-- smiling lips -->",
        f'  <path d="{lower}" fill="#FF6FA3" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
        f'  <path d="{upper}" fill="{LIPS}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
        f'  <ellipse cx="300" cy="464" rx="12" ry="4.5" fill="{WHITE}" fill-opacity="0.55"/>',
        stroke("M 254 436 Q 258 442 263 440", LINE, 4),
        stroke("M 346 436 Q 342 442 337 440", LINE, 4),
    ]


BACK_LONG = ("M 300 72 C 170 72 70 160 66 320 C 62 470 80 600 96 770 L 504 770 "
             "C 520 600 538 470 534 320 C 530 160 430 72 300 72 Z")


def hair_back_long_layer():
    return [
        "  <!-- long hair behind the head and shoulders; only the part beside the neck shows -->",
        f'  <path d="{BACK_LONG}" fill="{HAIR_DARK}" stroke="{LINE}" stroke-width="{OUTLINE}" stroke-linejoin="round"/>',
        stroke("M 214 450 C 206 500 204 560 210 640", "#7A4220", 5),
        stroke("M 386 450 C 394 500 396 560 390 640", "#7A4220", 5),
    ]


def hair_back_curly_layer():
    """The back of the curly look: the long back hair's crown, ending in curls at the curly
    front's length, with ringlets where the straight strands were, so nothing straight shows
    between the front curls beside the neck."""
    left = chain((300.0, 72.0), ("C", (170.0, 72.0), (70.0, 160.0), (66.0, 320.0)),
                 ("C", (62.0, 430.0), (72.0, 530.0), (88.0, 610.0)))
    right = chain((512.0, 610.0), ("C", (528.0, 530.0), (538.0, 430.0), (534.0, 320.0)),
                  ("C", (530.0, 160.0), (430.0, 72.0), (300.0, 72.0)))
    bottom = scallops(chain((88.0, 610.0), ("C", (200.0, 640.0), (400.0, 640.0), (512.0, 610.0))), 42, 1.0)
    back = closed(left, bottom, right)
    rings = []
    for x, y in [(214, 452), (222, 508), (386, 452), (378, 508)]:
        rings.append(stroke(f"M {x - 12} {y} A 12 12 0 1 1 {x} {y + 12} A 7 7 0 1 1 {x + 5} {y + 2}", HAIR, 5))
    return [
        "  <!-- curly hair behind the head; only the part beside the neck shows -->",
        f'  <path d="{back}" fill="{HAIR_DARK}" stroke="{LINE}" stroke-width="{OUTLINE}" stroke-linejoin="round"/>',
        *rings,
    ]


BOB_BOTTOM_Y = 486.0


def hair_back_short_layer():
    back = ("M 300 98 C 190 98 118 172 114 300 C 110 400 116 462 128 486 "
            f"L 472 486 C 484 462 490 400 486 300 C 482 172 410 98 300 98 Z")
    return [
        "  <!-- wall colour where the long back hair was -->",
        f'  <path d="{BACK_LONG}" fill="{WALL}" stroke="{WALL}" stroke-width="12" stroke-linejoin="round"/>',
        "  <!-- back of the bob, seen beside the neck -->",
        f'  <path d="{back}" fill="{HAIR_DARK}" stroke="{LINE}" stroke-width="{OUTLINE}" stroke-linejoin="round"/>',
    ]


def frizz_amps():
    rnd = random.Random(7)
    table = [rnd.uniform(5, 13) for _ in range(200)]
    spikes = {5, 11, 16, 22, 27, 31, 36, 41, 47, 52}
    return lambda i, n: table[i] * (1.9 if i in spikes else 1.0)


def hair_front_long_layer():
    t_h = cubic_t_for(ZONE_BOTTOM, 0, 80.0)
    start = zone_point(t_h)
    base_left = chain(start, ("C", (50.0, 590.0), (42.0, 570.0), (44.0, 510.0)),
                      ("C", (46.0, 400.0), (56.0, 290.0), (96.0, 200.0)),
                      ("C", (138.0, 110.0), (220.0, 66.0), (300.0, 64.0)))
    outer = bumpy(symmetric(base_left), 26, frizz_amps())
    mass = hair_shape(outer, t_h)
    # messy fringe: uneven tufts across the forehead
    tufts = [(158, 246), (176, 214), (190, 250), (214, 206), (232, 248), (258, 210), (276, 252),
             (300, 214), (322, 249), (344, 206), (364, 251), (388, 212), (406, 247), (424, 216), (442, 248)]
    edge = "M " + " L ".join(f"{x} {y}" for x, y in tufts)
    fringe = edge + " L 470 190 C 440 120 360 100 300 100 C 240 100 160 120 130 190 Z"
    strays = [
        "M 130 142 C 110 116 122 96 148 102",
        "M 236 66 C 226 36 250 24 266 38",
        "M 372 70 C 384 40 410 42 412 62",
        "M 470 142 C 490 116 478 96 452 102",
        "M 40 380 C 22 372 20 350 34 340",
        "M 560 420 C 580 412 582 390 568 380",
        "M 50 560 C 30 560 26 536 40 528",
        "M 552 600 C 572 604 578 580 566 570",
    ]
    squiggles = [
        "M 96 300 q 10 -12 20 0 t 20 0", "M 80 420 q 10 -12 20 0 t 20 0", "M 84 500 q 10 -12 20 0 t 20 0",
        "M 58 548 q 8 -10 16 0 t 16 0", "M 180 150 q 10 -12 20 0 t 20 0", "M 380 140 q 10 -12 20 0 t 20 0",
        "M 470 300 q 10 -12 20 0 t 20 0", "M 480 430 q 10 -12 20 0 t 20 0", "M 476 500 q 10 -12 20 0 t 20 0",
        "M 510 548 q 8 -10 16 0 t 16 0", "M 270 130 q 10 -12 20 0 t 20 0", "M 120 220 q 10 -12 20 0 t 20 0",
        "M 440 212 q 10 -12 20 0 t 20 0",
    ]
    return [
        *underlay(),
        "  <!-- long, messy, frizzy hair -->",
        f'  <path d="{mass}" fill="{HAIR}"/>',
        stroke(outer.d()),
        inner_edge_line(),
        "  <!-- stray hairs -->",
        *[stroke(d, LINE, 5) for d in strays],
        "  <!-- frizz -->",
        *[stroke(d, HAIR_DARK, 5) for d in squiggles],
        "  <!-- fringe -->",
        f'  <path d="{fringe}" fill="{HAIR}"/>',
        stroke(edge),
        stroke("M 214 206 L 222 176 M 300 214 L 296 180 M 388 212 L 380 180", HAIR_DARK, 5),
    ]


def hair_front_straight_layer(underlaid=True):
    t_h = cubic_t_for(ZONE_BOTTOM, 0, 96.0)
    start = zone_point(t_h)
    left = chain(start, ("C", (88.0, 520.0), (84.0, 480.0), (86.0, 420.0)),
                 ("C", (88.0, 300.0), (100.0, 210.0), (140.0, 150.0)),
                 ("C", (180.0, 100.0), (240.0, 88.0), (300.0, 88.0)))
    outer = symmetric(left)
    mass = hair_shape(outer, t_h)
    edge = "M 160 252 C 200 250 262 238 318 206 C 360 182 410 190 442 252"
    fringe = edge + " C 470 220 470 170 440 140 C 400 104 340 100 300 100 C 240 100 180 110 150 150 C 130 180 134 230 160 252 Z"
    return [
        *(underlay() if underlaid else []),
        "  <!-- long, smooth, straight hair -->",
        f'  <path d="{mass}" fill="{HAIR}"/>',
        "  <!-- shine -->",
        stroke("M 117 536 C 112 470 110 400 116 320", HAIR_LIGHT, 14),
        stroke("M 483 536 C 488 470 490 400 484 320", HAIR_LIGHT, 14),
        stroke("M 142 528 C 138 470 138 420 140 360", HAIR_SHINE, 6),
        stroke("M 458 528 C 462 470 462 420 460 360", HAIR_SHINE, 6),
        stroke(outer.d()),
        inner_edge_line(),
        "  <!-- side-swept fringe -->",
        f'  <path d="{fringe}" fill="{HAIR}"/>',
        stroke("M 176 170 C 220 120 300 108 380 126", HAIR_SHINE, 12, ' stroke-opacity="0.85"'),
        stroke(edge),
        stroke("M 250 236 C 290 214 320 180 330 140", HAIR_DARK, 4),
        stroke("M 410 216 C 404 190 392 160 372 140", HAIR_DARK, 4),
    ]


def hair_front_short_layer():
    jaw_t = cubic_t_for(INNER_EDGE, 1, BOB_BOTTOM_Y)
    inner_up = cubic_run(cubic_sub(INNER_EDGE, 0, jaw_t))  # jaw -> bob bottom, on the inner edge
    ib = inner_up.end
    bottom_l = Run(ib, [("C", (ib[0] - 26, BOB_BOTTOM_Y + 10), (126.0, BOB_BOTTOM_Y + 12), (104.0, BOB_BOTTOM_Y))])
    outer_l = chain((104.0, BOB_BOTTOM_Y), ("C", (86.0, 430.0), (82.0, 330.0), (96.0, 250.0)),
                    ("C", (112.0, 150.0), (196.0, 96.0), (300.0, 96.0)))
    outer = symmetric(outer_l)
    bottom_r = bottom_l.mirrored().reversed()  # right outer bottom -> right inner edge
    right_up = inner_up.mirrored().reversed()
    face = Run(right_up.end, [("A", FACE_OUT[2], FACE_OUT[3], 1, 0, JAW)])
    mass = closed(outer, bottom_r, right_up, face, inner_up, bottom_l)
    bottom_lines = (f"M {pt((ib[0] - 4, ib[1] + 2))} C {pt((ib[0] - 26, BOB_BOTTOM_Y + 10))} "
                    f"{pt((126.0, BOB_BOTTOM_Y + 12))} {pt((104.0, BOB_BOTTOM_Y))}")
    bottom_lines_r = Run((W - ib[0] + 4, ib[1] + 2), [("C", (W - ib[0] + 26, BOB_BOTTOM_Y + 10),
                                                          (W - 126.0, BOB_BOTTOM_Y + 12), (W - 104.0, BOB_BOTTOM_Y))]).d()
    edge = "M 158 248 C 200 236 250 240 300 238 C 350 240 400 236 442 248"
    fringe = edge + " C 468 200 460 150 420 124 C 380 104 340 100 300 100 C 260 100 220 104 180 124 C 140 150 132 200 158 248 Z"
    inner_top = (f"M {pt((JAW[0] - 3, JAW[1]))} L {pt((ib[0] - 3, ib[1]))}")
    # below the bob, wall colour a little past the inner edge of the long side hair
    low = cubic_run(cubic_sub(INNER_EDGE, jaw_t, 0.97))
    strip = f'  <path d="{low.d()} {low.mirrored().d()}" fill="none" stroke="{WALL}" stroke-width="{OUTLINE + 2}"/>'
    return [
        *underlay([strip]),
        "  <!-- short bob -->",
        f'  <path d="{mass}" fill="{HAIR}"/>',
        stroke("M 112 460 C 104 400 104 320 118 260", HAIR_LIGHT, 14),
        stroke("M 488 460 C 496 400 496 320 482 260", HAIR_LIGHT, 14),
        stroke(outer.d()),
        stroke(bottom_lines),
        stroke(bottom_lines_r),
        stroke(inner_top),
        stroke(Run((JAW[0] - 3, JAW[1]), [("L", (ib[0] - 3, ib[1]))]).mirrored().d()),
        "  <!-- blunt fringe -->",
        f'  <path d="{fringe}" fill="{HAIR}"/>',
        stroke("M 186 168 C 230 126 300 116 380 132", HAIR_SHINE, 12, ' stroke-opacity="0.85"'),
        stroke(edge),
        stroke("M 220 240 L 224 200 M 300 238 L 300 196 M 380 240 L 376 200", HAIR_DARK, 4),
    ]


def hair_front_curly_layer():
    t_h = cubic_t_for(ZONE_BOTTOM, 0, 80.0)
    start = zone_point(t_h)
    base_left = chain(start, ("C", (56.0, 586.0), (50.0, 560.0), (54.0, 500.0)),
                      ("C", (60.0, 410.0), (64.0, 300.0), (104.0, 206.0)),
                      ("C", (144.0, 120.0), (220.0, 80.0), (300.0, 80.0)))
    outer = scallops(symmetric(base_left), 46, 1.0)
    mass = hair_shape(outer, t_h)
    # ringlets: little spirals inside the side hair and crown
    spots = [(100, 280), (84, 380), (92, 470), (100, 540), (150, 190), (230, 140), (370, 140),
             (450, 190), (500, 280), (516, 380), (508, 470), (500, 540), (300, 128)]
    rings = []
    for x, y in spots:
        rings.append(stroke(f"M {x - 14} {y} A 14 14 0 1 1 {x} {y + 14} A 8 8 0 1 1 {x + 6} {y + 2}", HAIR_DARK, 5))
    # the fringe edge bulges downwards: draw it right-to-left so its curls point down
    edge_run = scallops(chain((444.0, 240.0), ("C", (380.0, 226.0), (220.0, 226.0), (156.0, 240.0))), 36, 1.0)
    fringe = edge_run.d() + " C 130 190 170 110 300 104 C 430 110 470 190 444 240 Z"
    return [
        *underlay(),
        "  <!-- bouncy curls -->",
        f'  <path d="{mass}" fill="{HAIR}"/>',
        stroke(outer.d()),
        inner_edge_line(),
        *rings,
        "  <!-- curly fringe -->",
        f'  <path d="{fringe}" fill="{HAIR}"/>',
        stroke(edge_run.d()),
        stroke("M 196 170 C 240 136 320 128 396 150", HAIR_SHINE, 10, ' stroke-opacity="0.8"'),
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    svg("char_body.svg", "character: neck, shoulders and top", body_layer())
    svg("char_head.svg", "character: face, ears, cheeks and nose", head_layer())
    svg("char_eyes_open.svg", "character: open eyes", eyes_open_layer())
    svg("char_eyes_closed.svg", "character: closed eyes (blink)", eyes_closed_layer())
    svg("char_brows.svg", "character: brows", brows_layer())
    svg("char_lips.svg", "character: lips", lips_layer())
    svg("hair_back_long.svg", "character: long back hair", hair_back_long_layer())
    svg("hair_back_short.svg", "character: back of the bob, hiding the long back hair", hair_back_short_layer())
    svg("hair_back_curly.svg", "character: back of the curly look", hair_back_curly_layer())
    svg("hair_front_long.svg", "character: long messy frizzy hair (the look before styling)", hair_front_long_layer())
    svg("hair_front_straight.svg", "character: long straight hair", hair_front_straight_layer())
    # The facial level reveals no hair: its straight hair has no underlay, so the treatment
    # layers under it show right up to the fringe instead of stopping at the underlay's forehead.
    svg("hair_front_straight_plain.svg", "character: long straight hair alone, with no underlay",
        hair_front_straight_layer(underlaid=False))
    svg("hair_front_short.svg", "character: short bob", hair_front_short_layer())
    svg("hair_front_curly.svg", "character: curly hair", hair_front_curly_layer())


if __name__ == "__main__":
    main()
