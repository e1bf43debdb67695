#!/usr/bin/env python3
"""Writes tests/scripts/bath_playthrough.jsonl: the bath level played from the selection screen.

    python3 tools/make_bath_playthrough.py

Bubbles come at random, but the first bubble of every burst appears, in the foam, right above
one of the spawn points, 0.2 s after the scene starts and every 3 s after that. So the script
taps the foam above every spawn point just after each burst begins: it pops at least the first
bubble of each of the five bursts (more when a second one is quick), wherever it came from.
Then it presses the next button once the bursts are over, taps the seven landing slots of the
level-complete pop-up's big coins and leaves for the selection screen.

Spawn points and the template height are read from the scene and the bubble template, so the
script follows the level when they move. Positions are window pixels of the 1280x720 headless
window: 72 pixels to a world unit, origin top-left.
"""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
scene = json.loads((root / "assets/scenes/Bath.json").read_text())
template = json.loads((root / "assets/prefabs/BathBubble.json").read_text())

PX = 72.0  # window pixels per world unit at 1280x720


def pixel(x, y):
    return round(640 + x * PX, 1), round(360 - y * PX, 1)


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    raise SystemExit(f"make_bath_playthrough: no object {name} in the bath scene")


spawns = [c["transform"]["position"] for c in find(scene["objects"], "SpawnPoints")["children"]]
foam_y = template["object"]["transform"]["position"][1]



def level_button(number):
    """The window pixel of the selection screen's button "Level<number>", laid out as the
    grid of the screen's Content lays out its children (centred content, fitted to the grid)."""
    selection = json.loads((root / "assets/scenes/Selection.json").read_text())
    canvas = find(selection["objects"], "Canvas")
    content = find(canvas["children"], "Content")
    rect = next(c for c in content["components"] if c["type"] == "UiRect")
    grid = next(c for c in content["components"] if c["type"] == "GridLayout")
    names = [c["name"] for c in content["children"] if c.get("active", True)]
    index = names.index(f"Level{number}")
    cell, gap = grid["cellSize"], grid.get("spacing", [0, 0])
    pad = grid.get("padding", [0, 0])
    cols = min(grid["columns"], len(names))
    rows = (len(names) + cols - 1) // cols
    width = 2 * pad[0] + cols * cell[0] + (cols - 1) * gap[0]
    height = 2 * pad[1] + rows * cell[1] + (rows - 1) * gap[1]
    col, row = index % cols, index // cols
    cx = 960 + rect["anchoredPosition"][0] - width / 2 + pad[0] + col * (cell[0] + gap[0]) + cell[0] / 2
    cy = 540 - rect["anchoredPosition"][1] - height / 2 + pad[1] + row * (cell[1] + gap[1]) + cell[1] / 2
    return round(cx * 2 / 3, 1), round(cy * 2 / 3, 1)


events = []


def tap(t, x, y):
    events.append({"t": round(t, 3), "type": "down", "x": x, "y": y})
    events.append({"t": round(t + 0.02, 3), "type": "up", "x": x, "y": y})


# The selection screen: the bath's button.
tap(1.0, *level_button(6))
# The bath starts one frame after the button's release (at 1.02 s); its bursts begin 0.2 s
# after that. A bubble rises about half a unit a second, so aim a little above the foam.
start = 1.02 + 1 / 60
for burst in range(5):
    t = start + 0.2 + 3 * burst + 0.1
    for x, _, _ in spawns[1:]:
        px, py = pixel(x, foam_y + 0.1)
        tap(t, px, py)
        t += 0.04
# The last burst sends its bubbles by 12.2 + 5 s at the latest: then the next button is there.
tap(start + 17.8, 1180, 593)
# The big coins land in seven slots (five to seven coins): tap every slot.
slots = [(294.4, 295.2), (524.8, 295.2), (755.2, 295.2), (985.6, 295.2),
         (409.6, 471.6), (640.0, 471.6), (870.4, 471.6)]
t = start + 20.3
for x, y in slots:
    tap(t, x, y)
    t += 0.35
# The counter counts up and shows its next button: back to the selection screen.
tap(start + 28.8, 640, 560)

out = root / "tests/scripts/bath_playthrough.jsonl"
out.write_text("".join(json.dumps(e) + "\n" for e in events))
print(f"wrote {out.relative_to(root)}: {len(events)} events")
