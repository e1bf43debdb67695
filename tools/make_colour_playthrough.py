#!/usr/bin/env python3
"""Writes tests/scripts/colour_playthrough.jsonl: the colour level played from the selection
screen to the end, as the game's --script option replays it.

It taps the colour level's button, the first shade, drags the developer bottle to the bowl,
taps the cap, drags the colour bottle to the bowl, waits for the mixing, then sweeps the brush
row by row over every mask spot of assets/prefabs/ColourSpots.json (so a new spot grid needs
only a run of this script), taps the next button, every slot of the level-complete pop-up where
a big coin can land, and the pop-up's next button back to the selection screen.

Window pixels are those of the headless window (1280x720): 72 pixels a world unit, the world's
origin in the middle; canvas pixels (1920x1080) are two thirds of a window pixel.

    python3 tools/make_colour_playthrough.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
SPOTS = os.path.join(ROOT, "assets", "prefabs", "ColourSpots.json")
OUT = os.path.join(ROOT, "tests", "scripts", "colour_playthrough.jsonl")

PER_UNIT = 72.0

# Where things are in the level (assets/scenes/HairColor.json), in world units.
DEVELOPER = (3.6, -2.7)
CAP = (-4.5, -1.45)
COLOUR_BOTTLE = (-4.5, -2.9)
BOWL = (-0.6, -2.6)
# The brush once it is handed over at the side: grabbed a little below its middle, its tip
# (tilted 30 degrees while painting) is this far from the finger.
BRUSH_GRAB = (6.4, -2.0)
TIP_FROM_FINGER = (0.45, 1.08)
STEP = 1 / 30  # seconds between finger moves
SWEEP_SPEED = 10.0  # world units a second


def px(world):
    return round(640 + world[0] * PER_UNIT, 1), round(360 - world[1] * PER_UNIT, 1)


def canvas(c):
    """Canvas pixels (origin top-left) to window pixels."""
    return round(c[0] * 2 / 3, 1), round(c[1] * 2 / 3, 1)


class Script:
    def __init__(self):
        self.events = []
        self.offset = 0.0  # seconds every later event comes after the time it is given

    def add(self, t, kind, pixel):
        self.events.append(
            {"t": round(t + self.offset, 3), "type": kind, "x": pixel[0], "y": pixel[1]})

    def tap(self, t, pixel):
        self.add(t, "down", pixel)
        self.add(t + 0.1, "up", pixel)

    def drag(self, t, start, end, seconds):
        """Presses at `start` (world), moves to `end` in even steps; returns the end time."""
        self.add(t, "down", px(start))
        n = max(1, round(seconds / STEP))
        for i in range(1, n + 1):
            f = i / n
            at = (start[0] + (end[0] - start[0]) * f, start[1] + (end[1] - start[1]) * f)
            self.add(t + i * STEP, "move", px(at))
        return t + n * STEP

    def line(self, t, start, end):
        """Finger moves (already down) from `start` to `end` at the sweep speed."""
        dist = ((end[0] - start[0]) ** 2 + (end[1] - start[1]) ** 2) ** 0.5
        n = max(1, round(dist / SWEEP_SPEED / STEP))
        for i in range(1, n + 1):
            f = i / n
            at = (start[0] + (end[0] - start[0]) * f, start[1] + (end[1] - start[1]) * f)
            self.add(t + i * STEP, "move", px(at))
        return t + n * STEP


def spot_rows():
    with open(SPOTS) as fh:
        root = json.load(fh)["object"]
    ox, oy = root["transform"]["position"][:2]
    rows = {}
    for spot in root["children"]:
        x, y = spot["transform"]["position"][:2]
        rows.setdefault(round(oy + y, 3), []).append(ox + x)
    return [(y, min(xs), max(xs)) for y, xs in sorted(rows.items(), reverse=True)]


def main():
    s = Script()
    # The selection screen: the colour level is the second button of the top row, and a new
    # player finds it locked: its lock opens the unlock pop-up, whose OK button pays the 100
    # coins of a new wallet; then the button itself starts the level.
    s.tap(1.0, canvas((960, 446)))
    s.tap(2.0, canvas((1130, 740)))
    s.offset = 1.5
    s.tap(1.5, canvas((960, 446)))
    # The shade board: the first shade.
    s.tap(4.5, canvas((540, 500)))
    # The developer bottle to the bowl; it pours by itself for about 4.3 s.
    t = s.drag(5.5, DEVELOPER, BOWL, 0.5)
    s.add(t + 0.3, "up", px(BOWL))
    # The colour bottle shows with its cap on: the cap, then the bottle to the bowl.
    s.tap(11.0, px(CAP))
    t = s.drag(12.5, COLOUR_BOTTLE, BOWL, 0.5)
    s.add(t + 0.3, "up", px(BOWL))
    # Mixing (10.5 s), then the brush over every row of spots, top to bottom.
    t = 24.5
    s.add(t, "down", px(BRUSH_GRAB))
    finger = BRUSH_GRAB
    left_to_right = True
    for y, x0, x1 in spot_rows():
        a, b = (x0 - 0.35, x1 + 0.35) if left_to_right else (x1 + 0.35, x0 - 0.35)
        start = (a - TIP_FROM_FINGER[0], y - TIP_FROM_FINGER[1])
        end = (b - TIP_FROM_FINGER[0], y - TIP_FROM_FINGER[1])
        t = s.line(t, finger, start)
        t = s.line(t, start, end)
        finger = end
        left_to_right = not left_to_right
    s.add(t + 0.1, "up", px(finger))
    # The next button, then every slot of the pop-up where a big coin may land.
    t = round(t + 1.5, 1)
    s.tap(t, canvas((1770, 890)))
    slots = [(441.6, 442.8), (787.2, 442.8), (1132.8, 442.8), (1478.4, 442.8),
             (614.4, 707.4), (960.0, 707.4), (1305.6, 707.4)]
    for i, slot in enumerate(slots):
        s.tap(t + 2.5 + 0.35 * i, canvas(slot))
    # The pop-up's next button, once the count-up is over: back to the selection screen.
    s.tap(t + 11.0, canvas((960, 840)))
    with open(OUT, "w") as fh:
        for e in s.events:
            fh.write(json.dumps(e) + "\n")
    print(f"{len(s.events)} events written to {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
