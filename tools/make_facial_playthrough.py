#!/usr/bin/env python3
"""Writes tests/scripts/facial_playthrough.jsonl: the facial level played from the selection
screen, as a child would, in the headless window's pixels (1280x720, 72 pixels per world unit).

The selection screen's facial button; the cleanser, the sponge and (after the nose tap and the
next arrow) the berry face pack's brush swept over the face in rows; both cucumber slices
dragged onto the eyes; the 6 s rest; the towel; the next button; every slot of the
level-complete pop-up where a big coin can land; and its next button back to the selection
screen. The points come from assets/scenes/Facial.json's layout; keep them in step with it.

    python3 tools/make_facial_playthrough.py
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "scripts", "facial_playthrough.jsonl")

STEP = 1 / 30
TRAY_TOOL = (-3.15, -3.85)
SLICES = [(1.45, -3.8), (2.95, -3.8)]
EYES = [(-0.5556, 0.1389), (0.5556, 0.1389)]
NOSE = (0.0, -0.37)
ARROW = (7.61, -1.14)
BERRY_JAR = (6.3, -0.05)

events = []


def px(world):
    return round(640 + world[0] * 72, 1), round(360 - world[1] * 72, 1)


def at(t, kind, world=None, pixel=None):
    x, y = pixel if pixel else px(world)
    events.append({"t": round(t, 3), "type": kind, "x": x, "y": y})


def tap(t, world=None, pixel=None):
    at(t, "down", world, pixel)
    at(t + 0.1, "up", world, pixel)
    return t + 0.1


def glide(t, start, end, steps):
    for i in range(1, steps + 1):
        k = i / steps
        at(t + i * STEP, "move", (start[0] + (end[0] - start[0]) * k,
                                  start[1] + (end[1] - start[1]) * k))
    return t + steps * STEP


def sweep_face(t):
    """Grab the tool in the tray and sweep its tip over the face in rows, top to bottom.

    The tip sits up-left of the finger (the cleanser tilts, which moves it above the finger),
    so the finger runs a little right of and below the rows it paints."""
    at(t, "down", TRAY_TOOL)
    finger = TRAY_TOOL
    rows = [0.85 - 0.24 * i for i in range(9)]
    for n, row in enumerate(rows):
        xs = (-1.35, 1.35) if n % 2 == 0 else (1.35, -1.35)
        start = (xs[0] + 0.25, row - 0.6)
        end = (xs[1] + 0.25, row - 0.6)
        t = glide(t, finger, start, 3)
        t = glide(t, start, end, 16)
        finger = end
    t = glide(t, finger, (finger[0], -2.5), 4)
    at(t + STEP, "up", (finger[0], -2.5))
    return t + STEP


def slice_to_eye(t, i):
    at(t, "down", SLICES[i])
    t = glide(t, SLICES[i], EYES[i], 20)
    at(t + STEP, "up", EYES[i])
    return t + STEP


def main():
    # The selection screen's facial button.
    t = tap(1.0, pixel=(926.7, 297.3))
    t = sweep_face(3.0)  # the cleanser
    t = sweep_face(t + 1.6)  # the sponge, once every spot is armed again
    t = tap(t + 0.8, NOSE)  # the pulsing nose
    t = tap(t + 1.4, ARROW)  # the next arrow bounces in
    t = tap(t + 0.9, BERRY_JAR)  # the strawberry pack
    t = sweep_face(t + 0.9)  # its brush
    t = slice_to_eye(t + 0.9, 0)
    t = slice_to_eye(t + 0.4, 1)
    t = sweep_face(t + 6.6)  # the towel, after the rest
    # The next button, then every slot of the level-complete pop-up, then its next button.
    nxt = t + 1.0
    tap(nxt, pixel=(1180, 593))
    slots = [(294.4, 295.2), (524.8, 295.2), (755.2, 295.2), (985.6, 295.2),
             (409.6, 471.6), (640.0, 471.6), (870.4, 471.6)]
    for k, p in enumerate(slots):
        tap(nxt + 2.5 + 0.35 * k, pixel=p)
    tap(nxt + 11.0, pixel=(640, 560))
    with open(OUT, "w") as fh:
        for e in events:
            fh.write(json.dumps(e) + "\n")
    print(f"{len(events)} events, {events[-1]['t']:.1f} s, written to tests/scripts/")


if __name__ == "__main__":
    main()
