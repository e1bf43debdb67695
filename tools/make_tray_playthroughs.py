#!/usr/bin/env python3
"""Writes the scripted playthroughs of the tray levels, tests/scripts/makeup_playthrough.jsonl
and tests/scripts/dressup_playthrough.jsonl, from the tray layout of tools/tray_scene.py.

Each starts on the selection screen: it taps the level's button, opens every category tab and
takes two choices in it (the second after the cheer over the board has gone), presses the next
button, taps every big coin of the level-complete pop-up and its next button back to the
selection screen. When the selection screen's grid changes, pass the button's new centre:

    python3 tools/make_tray_playthroughs.py [--makeup X,Y] [--dressup X,Y]   (window pixels)
"""

import argparse
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "scripts")

SCALE = 1280 / 1920  # canvas pixels to the 1280x720 headless window
CHOICES = [(1522, 429), (1738, 429), (1522, 645), (1738, 645)]  # the board's 2x2 tiles
NEXT = (1180, 593)  # the level's next button, window pixels
# The pop-up's big coin slots and its next button, window pixels.
BIG_COINS = [(294.4, 295.2), (524.8, 295.2), (755.2, 295.2), (985.6, 295.2), (409.6, 471.6),
             (640.0, 471.6), (870.4, 471.6)]
POPUP_NEXT = (640, 560)


def tab_centres(n, size=150, gap=18):
    width = n * size + (n - 1) * gap
    left = 960 - width / 2 + size / 2
    return [(left + i * (size + gap), 975) for i in range(n)]


def script(button, tabs):
    events = []

    def tap(t, x, y, canvas=False):
        if canvas:
            x, y = x * SCALE, y * SCALE
        for dt, kind in ((0, "down"), (0.1, "up")):
            events.append({"t": round(t + dt, 3), "type": kind, "x": round(x, 1), "y": round(y, 1)})

    tap(1.0, *button)
    t = 3.0
    for i, (x, y) in enumerate(tab_centres(tabs)):
        tap(t, x, y, True)
        tap(t + 0.6, *CHOICES[i % 4], True)
        tap(t + 1.9, *CHOICES[(i + 2) % 4], True)
        t += 3.2
    tap(t + 0.6, *NEXT)
    t += 3.1
    for k, (x, y) in enumerate(BIG_COINS):
        tap(t + 0.35 * k, x, y)
    tap(t + 0.35 * (len(BIG_COINS) - 1) + 6.3, *POPUP_NEXT)
    return events


def write(name, events):
    with open(os.path.join(SCRIPTS, name), "w") as fh:
        for e in events:
            fh.write(json.dumps(e) + "\n")


def point(text):
    x, y = text.split(",")
    return float(x), float(y)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--makeup", type=point, default=(353.3, 550.3))
    parser.add_argument("--dressup", type=point, default=(640.0, 550.3))
    args = parser.parse_args()
    write("makeup_playthrough.jsonl", script(args.makeup, 6))
    write("dressup_playthrough.jsonl", script(args.dressup, 5))


if __name__ == "__main__":
    main()
