"""Shared pieces of the tray levels' art (makeup and dress-up): the tray backing, the choice
tiles and the category tabs, and writing a cropped layer of the character.

A cropped layer is a picture of one feature of the character (the cheeks, the lips, a garment)
on a canvas that covers just that feature. Its position on the 600x900 character canvas is
recorded so that the scene generator can place the layer's object over the feature: the game
centres each sprite on its object, and the sparkles and coins of a choice start from there.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "art")

LINE = "#5D4037"
WHITE = "#FFFFFF"
PINK = "#FF4081"
TEAL = "#26C6DA"
LILAC = "#B388FF"
LILAC_DARK = "#9575CD"
SUNNY = "#FFD54F"

TILE = 180  # choice tiles, canvas pixels (taps need 96 at least)
TAB = 150   # category tabs


def f(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def write(name, width, height, title, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(width)}" height="{f(height)}" '
            f'viewBox="0 0 {f(width)} {f(height)}">\n  <!-- {title} -->\n' + "\n".join(body) + "\n</svg>\n")
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write(text)


def stroke(d, color=LINE, width=6, extra=""):
    return (f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


class Crop:
    """A region of the character canvas: x, y of its top-left corner and its size."""

    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def centre(self):
        return (self.x + self.w / 2, self.y + self.h / 2)

    def group(self, body):
        """Shapes drawn in character-canvas coordinates, moved into this crop."""
        return [f'  <g transform="translate({f(-self.x)} {f(-self.y)})">'] + body + ["  </g>"]


def write_layer(name, crop, title, body, defs=()):
    out = []
    if defs:
        out += ["  <defs>"] + list(defs) + ["  </defs>"]
    write(name, crop.w, crop.h, title, out + crop.group(body))


def tile(name, title, picture, defs=(), zoom=1.0, centre=(0, 0)):
    """A choice tile: a white rounded card with the outline, and a picture drawn in some other
    coordinate system, zoomed about `centre` into the middle of the card."""
    s = TILE
    out = ["  <defs>"] + list(defs) + [
        f'    <linearGradient id="card" x1="0" y1="0" x2="0" y2="{s}" gradientUnits="userSpaceOnUse">',
        f'      <stop offset="0" stop-color="{WHITE}"/>',
        '      <stop offset="1" stop-color="#F3E5F5"/>',
        "    </linearGradient>",
        "  </defs>",
        f'  <rect x="6" y="12" width="{s - 12}" height="{s - 16}" rx="34" ry="34" fill="{LILAC_DARK}" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="6" y="4" width="{s - 12}" height="{s - 16}" rx="34" ry="34" fill="url(#card)" stroke="{LINE}" stroke-width="6"/>',
    ]
    cx, cy = centre
    out.append(f'  <g transform="translate({f(s / 2)} {f(s / 2 - 4)}) scale({f(zoom)}) translate({f(-cx)} {f(-cy)})">')
    out += picture
    out.append("  </g>")
    write(name, s, s, title, out)


def tab(name, title, picture, colour=PINK, shade="#C2185B"):
    """A category tab: a raised coloured rounded square with a white symbol drawn in 0..150."""
    s = TAB
    out = [
        f'  <rect x="6" y="14" width="{s - 12}" height="{s - 20}" rx="36" ry="36" fill="{shade}" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="6" y="6" width="{s - 12}" height="{s - 20}" rx="36" ry="36" fill="{colour}" stroke="{LINE}" stroke-width="6"/>',
        f'  <ellipse cx="44" cy="30" rx="22" ry="10" fill="{WHITE}" fill-opacity="0.45" transform="rotate(-25 44 30)"/>',
    ]
    write(name, s, s, title, out + picture)


def tray(name, title, width, height, colour=LILAC, shade=LILAC_DARK):
    """The backing of the choice panel: a raised rounded board with a light inner floor."""
    w, h = width, height
    write(name, w, h, title, [
        "  <defs>",
        f'    <linearGradient id="inner" x1="0" y1="30" x2="0" y2="{h - 30}" gradientUnits="userSpaceOnUse">',
        '      <stop offset="0" stop-color="#FFFFFF"/>',
        '      <stop offset="1" stop-color="#EDE7F6"/>',
        "    </linearGradient>",
        "  </defs>",
        f'  <rect x="8" y="18" width="{w - 16}" height="{h - 26}" rx="56" ry="56" fill="{shade}" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="8" y="8" width="{w - 16}" height="{h - 26}" rx="56" ry="56" fill="{colour}" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="32" y="32" width="{w - 64}" height="{h - 74}" rx="38" ry="38" fill="url(#inner)" stroke="{LINE}" stroke-width="5"/>',
    ])


def cheer(name, title, width, height):
    """The short "well done" veil over the choices: soft white with a big heart and sparkles."""
    w, h = width, height
    cx, cy = w / 2, h / 2
    heart = (f"M {f(cx)} {f(cy + 70)} C {f(cx - 40)} {f(cy + 40)} {f(cx - 90)} {f(cy + 10)} {f(cx - 90)} {f(cy - 30)} "
             f"C {f(cx - 90)} {f(cy - 66)} {f(cx - 60)} {f(cy - 84)} {f(cx - 34)} {f(cy - 84)} "
             f"C {f(cx - 14)} {f(cy - 84)} {f(cx)} {f(cy - 70)} {f(cx)} {f(cy - 52)} "
             f"C {f(cx)} {f(cy - 70)} {f(cx + 14)} {f(cy - 84)} {f(cx + 34)} {f(cy - 84)} "
             f"C {f(cx + 60)} {f(cy - 84)} {f(cx + 90)} {f(cy - 66)} {f(cx + 90)} {f(cy - 30)} "
             f"C {f(cx + 90)} {f(cy + 10)} {f(cx + 40)} {f(cy + 40)} {f(cx)} {f(cy + 70)} Z")
    body = [
        f'  <rect x="32" y="32" width="{w - 64}" height="{h - 74}" rx="38" ry="38" fill="{WHITE}" fill-opacity="0.55"/>',
        f'  <path d="{heart}" fill="{PINK}" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'  <ellipse cx="{f(cx - 46)}" cy="{f(cy - 50)}" rx="20" ry="12" fill="{WHITE}" fill-opacity="0.7" transform="rotate(-30 {f(cx - 46)} {f(cy - 50)})"/>',
    ]
    for dx, dy, r in ((-150, -120, 22), (140, -100, 18), (-130, 120, 16), (150, 110, 24)):
        x, y = cx + dx, cy + dy
        body.append(f'  <path d="{star_path(x, y, r)}" fill="{SUNNY}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>')
    write(name, w, h, title, body)


def star_path(x, y, r):
    """A four-pointed twinkle."""
    k = r * 0.32
    return (f"M {f(x)} {f(y - r)} Q {f(x + k)} {f(y - k)} {f(x + r)} {f(y)} Q {f(x + k)} {f(y + k)} {f(x)} {f(y + r)} "
            f"Q {f(x - k)} {f(y + k)} {f(x - r)} {f(y)} Q {f(x - k)} {f(y - k)} {f(x)} {f(y - r)} Z")


def glow(name, title, size=186):
    """The ring around the open category's tab."""
    c = size / 2
    write(name, size, size, title, [
        f'  <rect x="8" y="8" width="{size - 16}" height="{size - 16}" rx="48" ry="48" fill="none" stroke="{SUNNY}" stroke-width="12"/>',
        f'  <rect x="8" y="8" width="{size - 16}" height="{size - 16}" rx="48" ry="48" fill="none" stroke="{LINE}" stroke-width="4" stroke-opacity="0.6"/>',
        f'  <path d="{star_path(size - 24, 24, 18)}" fill="{SUNNY}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>',
    ])


def level_button(name, title, inner_top, inner_bottom, picture):
    """A level's button on the selection screen: the sunny frame of the hair level's button
    around a picture drawn in 36..324 x 34..314."""
    write(name, 360, 360, title, [
        "  <defs>",
        '    <linearGradient id="sky" x1="0" y1="36" x2="0" y2="324" gradientUnits="userSpaceOnUse">',
        f'      <stop offset="0" stop-color="{inner_top}"/>',
        f'      <stop offset="1" stop-color="{inner_bottom}"/>',
        "    </linearGradient>",
        "  </defs>",
        f'  <rect x="8" y="18" width="344" height="336" rx="52" ry="52" fill="#FF8F00" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="8" y="6" width="344" height="336" rx="52" ry="52" fill="{SUNNY}" stroke="{LINE}" stroke-width="6"/>',
        f'  <rect x="36" y="34" width="288" height="280" rx="32" ry="32" fill="url(#sky)" stroke="{LINE}" stroke-width="5"/>',
        '  <path d="M 70 20 L 290 20" fill="none" stroke="#FFF3C4" stroke-width="6" stroke-linecap="round"/>',
    ] + picture)
