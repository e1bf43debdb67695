"""Building blocks of the tray levels' scene files (makeup and dress-up), shared by
tools/make_makeup_scene.py and tools/make_dressup_scene.py.

A tray level's screen: the salon, the character, a row of category tabs along the bottom, a
board of big picture choices on the right, the short cheer over the board after each choice,
the next button, and the HUD templates. Positions are given in 1920x1080 canvas pixels from the
top-left and turned into anchored UI positions here.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "assets", "scenes")

PX_PER_UNIT = 108.0  # world units to 1080p canvas pixels (camera half-height 5)


def ui_rect(x, y, w, h):
    """A UI rectangle centred at (x, y) of the screen, in canvas pixels from the top-left."""
    return {
        "type": "UiRect",
        "anchorMin": [0.5, 0.5],
        "anchorMax": [0.5, 0.5],
        "pivot": [0.5, 0.5],
        "anchoredPosition": [round(x - 960, 2), round(540 - y, 2)],
        "sizeDelta": [w, h],
    }


def child_rect(x, y, w, h):
    """A UI rectangle centred at (x, y) of its parent's centre (y down)."""
    return {
        "type": "UiRect",
        "anchorMin": [0.5, 0.5],
        "anchorMax": [0.5, 0.5],
        "pivot": [0.5, 0.5],
        "anchoredPosition": [x, -y],
        "sizeDelta": [w, h],
    }


def image(sprite, raycast=True):
    out = {"type": "Image", "sprite": sprite}
    if not raycast:
        out["raycastTarget"] = False
    return out


def button(*calls):
    return {"type": "Button", "onClick": [dict(c) for c in calls]}


def call(target, method, arg=None):
    out = {"target": target, "method": method}
    if arg is not None:
        out["arg"] = arg
    return out


def sprite(name, picture, size_px, order, position_px=(0, 0), extra=None):
    """A sprite of the character: its object sits at `position_px` of the character canvas
    centre (y down) and draws `picture` at `size_px` canvas pixels."""
    comp = {
        "type": "SpriteRenderer",
        "sprite": picture,
        "size": [round(size_px[0] / PX_PER_UNIT, 4), round(size_px[1] / PX_PER_UNIT, 4)],
        "sortingOrder": order,
    }
    obj = {"name": name, "components": [comp]}
    x, y = position_px
    if x or y:
        obj["transform"] = {"position": [round(x / PX_PER_UNIT, 4), round(-y / PX_PER_UNIT, 4), 0]}
    if extra:
        obj["components"] += extra
    return obj


def sparkles():
    def burst(name, colour, picture, count, size):
        return {
            "name": name,
            "components": [{
                "type": "ParticleSystem",
                "playOnAwake": False,
                "duration": 1,
                "looping": False,
                "startLifetime": [0.6, 1.1],
                "startSpeed": [1.8, 3.6],
                "startSize": size,
                "startRotation": [0, 360],
                "startColor": colour,
                "colorOverLifetime": {"start": "#FFFFFF", "end": "#FFFFFF00"},
                "gravity": 2,
                "bursts": [{"time": 0, "count": count}],
                "maxParticles": count,
                "shape": {"radius": 0.6, "angle": 360},
                "sprite": picture,
                "sortingOrder": 60,
            }],
        }

    return {
        "name": "Effects",
        "transform": {"position": [0, 1.0, -2]},
        "children": [
            burst("Sparkles", "#FFEB3B", "art/sparkle.svg", 24, [0.3, 0.6]),
            burst("Stars", "#FF4081", "art/particle_dot.svg", 28, [0.15, 0.32]),
        ],
    }


def tabs_row(names, pictures, controller, y=975, size=150, gap=18):
    """The category tabs along the bottom, on a tray; tab i calls OnClickSubGrid(i)."""
    n = len(names)
    width = n * size + (n - 1) * gap
    left = 960 - width / 2 + size / 2
    tabs = []
    centres = []
    for i, (name, picture) in enumerate(zip(names, pictures)):
        x = left + i * (size + gap)
        centres.append((x, y))
        tabs.append({
            "name": name,
            "components": [ui_rect(x, y, size, size), image(picture),
                           button(call(controller, "OnClickSubGrid", i + 1))],
        })
    backing = {
        "name": "TabTray",
        "components": [ui_rect(960, y + 8, width + 90, size + 50), image("art/tray.svg", False)],
    }
    return [backing] + tabs, centres


def choice_panel(name, active, tab_centre, board, pictures, calls, glow="art/makeup_tab_glow.svg"):
    """One category's panel: a 2x2 (or 2xN) grid of big choice tiles on the board, and a ring
    around its own tab, so the open category shows on the tab row too."""
    bx, by, bw, bh = board
    size, gap = 190, 26
    rows = (len(pictures) + 1) // 2
    children = []
    for i, (picture, c) in enumerate(zip(pictures, calls)):
        col, row = i % 2, i // 2
        x = (col - 0.5) * (size + gap)
        y = (row - (rows - 1) / 2) * (size + gap) - 8
        children.append({
            "name": f"Choice{i + 1}",
            "components": [child_rect(x, y, size, size), image(picture), button(*c)],
        })
    tx, ty = tab_centre
    children.append({
        "name": "TabGlow",
        "components": [child_rect(tx - bx, ty - by, 186, 186), image(glow, False)],
    })
    obj = {"name": name, "components": [ui_rect(bx, by, bw, bh)], "children": children}
    if not active:
        obj["active"] = False
    return obj


def next_button(controller, method):
    return {
        "name": "Next",
        "active": False,
        "components": [
            {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5],
             "anchoredPosition": [-150, 190], "sizeDelta": [210, 210]},
            button(call(controller, method)),
            {"type": "TweenAnimation", "kind": "scale", "to": [0, 0, 1], "from": True,
             "duration": 0.45, "ease": "OutBack", "loopCount": 1},
            {"type": "TweenAnimation", "kind": "scale", "to": [1.08, 1.08, 1], "duration": 0.6,
             "ease": "InOutSine", "loop": "PingPong", "delay": 0.6},
        ],
        "children": [{"prefab": "NextButton", "name": "Look"}],
    }


def hud_templates():
    return [
        # The level's next button goes while the level-complete pop-up shows.
        {"prefab": "CoinBar", "set": {"LevelComplete#PopUpHandler": {"levelNext": "@Tray/Next"}}},
        {"prefab": "HomeButton"},
        {"prefab": "CharacterMenu",
         "set": {"Toggle#UiRect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [345, -130]}}},
    ]


def write_scene(name, objects):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as fh:
        json.dump({"objects": objects}, fh, indent=2)
        fh.write("\n")
    return path


def hint(panel_names, tab_names):
    """The pointing hand (TrayHint) over the tray: a positioned hand with a bobbing picture."""
    return {
        "name": "Hint",
        "components": [{
            "type": "TrayHint",
            "hand": "@Tray/Hint/Hand",
            "tabs": [f"@Tray/{t}" for t in tab_names],
            "panels": [f"@Tray/{p}" for p in panel_names],
            "choices": [f"@Tray/{p}/Choice1" for p in panel_names],
            "pause": "@Tray/Cheer",
            "finished": "@Tray/Next",
        }],
        "children": [{
            "name": "Hand",
            "components": [ui_rect(960, 540, 160, 160)],
            "children": [{
                "name": "Picture",
                "components": [
                    child_rect(0, 0, 160, 160),
                    image("art/hint_hand.svg", False),
                    {"type": "TweenAnimation", "kind": "moveLocal", "to": [16, -16, 0], "duration": 0.55,
                     "ease": "InOutSine", "loop": "PingPong"},
                ],
            }],
        }],
    }


def tray_canvas(prefix, categories, controller, next_method, done_of=None, choices=4,
                board=(1630, 545, 480, 500)):
    """The whole tray canvas of a level: board, tabs, one choice panel per category, the cheer,
    the next button and the hint. `categories` holds (name, tab picture, controller method,
    tile key); the art is art/<prefix>_tab_<tab>.svg and art/<prefix>_pick_<key>_<n>.svg.
    `done_of(i, name)` gives the categories a choice of category i marks done (default: i + 1)."""
    names = [c[0] for c in categories]
    tabs, centres = tabs_row([f"{n}Tab" for n in names],
                             [f"art/{prefix}_tab_{c[1]}.svg" for c in categories], controller)
    bx, by, bw, bh = board
    children = [{"name": "Board", "components": [ui_rect(bx, by, bw, bh), image(f"art/{prefix}_tray.svg", False)]}]
    children += tabs
    for i, (name, _, method, key) in enumerate(categories):
        pictures = [f"art/{prefix}_pick_{key}_{n}.svg" for n in range(1, choices + 1)]
        done = done_of(i, name) if done_of else [i + 1]
        calls = [[call(controller, method, n)] + [call("@Tray/Hint", "Done", d) for d in done]
                 for n in range(1, choices + 1)]
        children.append(choice_panel(f"{name}Choices", i == 0, centres[i], board, pictures, calls,
                                     glow=f"art/{prefix}_tab_glow.svg"))
    # Over the board for a second after each choice. It catches no tap: a child's quick second
    # choice goes through to the tile under it.
    children.append({"name": "Cheer", "active": False,
                     "components": [ui_rect(bx, by, bw, bh), image(f"art/{prefix}_cheer.svg", False),
                                    {"type": "TweenAnimation", "kind": "scale", "to": [0.6, 0.6, 1], "from": True,
                                     "duration": 0.35, "ease": "OutBack", "loopCount": 1}]})
    children.append(next_button(controller, next_method))
    children.append(hint([f"{n}Choices" for n in names], [f"{n}Tab" for n in names]))
    return {"name": "Tray", "components": [{"type": "Canvas", "sortingOrder": 30}], "children": children}


def level_objects(*middle):
    """A level's scene: sounds, the salon, the given objects, the sparkles and the HUD."""
    return [
        {"prefab": "SoundManager"},
        {"prefab": "BackgroundMusic"},
        {"name": "Salon", "components": [{"type": "SpriteRenderer", "sprite": "art/background_salon.svg",
                                          "size": [17.7778, 10], "sortingOrder": -10}]},
        *middle,
        sparkles(),
    ] + hud_templates()
