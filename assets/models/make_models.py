#!/usr/bin/env python3
"""The game's low-poly models, written as data/models/<name>.json (one part a line).

Each model is a list of coloured primitives (see src/engine/render/ModelFile.h for the format).
The characters share one body plan, so they are built here rather than typed out three times.
Run after editing: python3 assets/models/make_models.py; commit the JSON it writes.
Sizes are in metres; y is up; a model's origin is on the floor under its middle, facing +z.
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "models")

def P(shape, size, pos=(0,0,0), colour="#ffffff", **kw):
    d = {"shape": shape, "size": list(size), "position": list(pos), "colour": colour}
    d.update(kw)
    return d

def write(name, parts, tiles=None):
    lines = ",\n".join("    " + json.dumps(p) for p in parts)
    head = '{\n  "tiles": ' + json.dumps(tiles) + ",\n" if tiles else "{\n"
    open(os.path.join(OUT, name + ".json"), "w").write(head + '  "parts": [\n' + lines + "\n  ]\n}\n")

SKIN = "#f6c9a0"; DARK = "#3b2a20"; WHITE="#fffaf2"
def person(shirt, shirt_tint, legs, hair, extra, shoes="#4a3428", skin=SKIN):
    return [
        P("capsule", (0.2, 0.46, 0.22), (0.13, 0.23, 0), legs, mirror="x", segments=8),
        P("sphere", (0.2, 0.1, 0.3), (0.13, 0.05, 0.04), shoes, mirror="x", segments=8),
        P("capsule", (0.62, 0.74, 0.46), (0, 0.74, 0), shirt, tint=shirt_tint, segments=10),
        P("capsule", (0.15, 0.46, 0.15), (0.37, 0.74, 0), shirt, tint=shirt_tint, rotation=[0, 0, 14], mirror="x", segments=8),
        P("sphere", (0.15, 0.15, 0.15), (0.43, 0.5, 0.02), skin, mirror="x", segments=6),
        P("sphere", (0.66, 0.62, 0.62), (0, 1.38, 0), skin, segments=12),
        P("sphere", (0.08, 0.12, 0.05), (0.13, 1.41, 0.285), DARK, mirror="x", segments=6),
        P("sphere", (0.1, 0.06, 0.04), (0.2, 1.3, 0.27), "#f59a8a", mirror="x", segments=6),
        P("sphere", (0.09, 0.08, 0.08), (0, 1.34, 0.31), "#eeb08a", segments=6),
    ] + hair + extra

cap_hair = [P("sphere", (0.7, 0.42, 0.66), (0, 1.52, -0.04), "#6b3a1e", segments=10)]
write("player", person("#e9483b", True, "#2f4b7c", cap_hair, [
    P("sphere", (0.7, 0.36, 0.68), (0, 1.6, 0), "#e9483b", segments=12),
    P("roundedBox", (0.5, 0.05, 0.3), (0, 1.58, 0.36), "#c93429", radius=0.02),
    P("roundedBox", (0.5, 0.34, 0.06), (0, 0.56, 0.22), WHITE, radius=0.03),
]))
write("customer", person("#5aa9e6", True, "#4b4e6d",
    [P("sphere", (0.7, 0.5, 0.68), (0, 1.5, -0.05), "#2e1f14", segments=10),
     P("sphere", (0.26, 0.26, 0.26), (0, 1.62, -0.3), "#2e1f14", segments=8)], []))
write("waiter", person(WHITE, False, "#2b2b33",
    [P("sphere", (0.7, 0.44, 0.66), (0, 1.52, -0.05), "#d9a441", segments=10)], [
    P("capsule", (0.64, 0.5, 0.48), (0, 0.66, 0), "#2b2b33", tint=True, segments=12),
    P("roundedBox", (0.2, 0.08, 0.06), (0, 1.05, 0.24), "#d62839", radius=0.03),
    P("cylinder", (0.5, 0.03, 0.5), (0.5, 1.0, 0.1), "#c0c6cc"),
]))

WOOD = "#c98a4b"; WOOD_DARK = "#8f5a2e"
write("table", [
    P("roundedBox", (1.3, 0.1, 1.3), (0, 0.75, 0), WOOD, radius=0.04),
    P("roundedBox", (1.18, 0.06, 1.18), (0, 0.68, 0), WOOD_DARK, radius=0.02),
    P("cylinder", (0.11, 0.66, 0.11), (0.52, 0.33, 0.52), WOOD_DARK, mirror="xz", segments=8),
])
write("chair", [
    P("roundedBox", (0.52, 0.08, 0.5), (0, 0.46, 0), "#e07a3f", radius=0.03),
    P("cylinder", (0.07, 0.44, 0.07), (0.2, 0.22, 0.19), WOOD_DARK, mirror="xz", segments=8),
    P("roundedBox", (0.52, 0.46, 0.07), (0, 0.75, -0.22), WOOD, radius=0.03),
    P("roundedBox", (0.4, 0.06, 0.08), (0, 0.93, -0.22), "#e07a3f", radius=0.03),
])
write("food_counter", [
    P("roundedBox", (1.4, 0.86, 0.8), (0, 0.43, 0), "#ffffff", tint=True, radius=0.06),
    P("roundedBox", (1.3, 0.12, 0.04), (0, 0.12, 0.39), "#5a3a26", radius=0.02),
    P("roundedBox", (1.52, 0.1, 0.92), (0, 0.91, 0), "#f4efe6", radius=0.04),
    P("roundedBox", (1.2, 0.3, 0.03), (0, 0.55, 0.405), "#ffffff", radius=0.04),
])
PLATE = [P("cylinder", (0.46, 0.03, 0.46), (0, 0.015, 0), "#fbfbf8", segments=20),
         P("cylinder", (0.3, 0.032, 0.3), (0, 0.02, 0), "#e9e7e0", segments=20)]
write("plate_clean", PLATE)
write("plate_dirty", [P("cylinder", (0.46, 0.03, 0.46), (0, 0.015, 0), "#e4e0d4", segments=20),
    P("sphere", (0.12, 0.03, 0.09), (0.06, 0.035, 0.05), "#b5651d", segments=6),
    P("sphere", (0.08, 0.03, 0.1), (-0.08, 0.035, -0.04), "#c0392b", segments=6),
    P("sphere", (0.06, 0.02, 0.05), (0.1, 0.035, -0.1), "#8e5b2f", segments=6),
    P("cylinder", (0.02, 0.01, 0.26), (-0.05, 0.04, 0.06), "#a9a9a9", rotation=[0, 30, 0], segments=5)])
write("dish_burger", PLATE + [
    P("cylinder", (0.28, 0.06, 0.28), (0, 0.06, 0), "#e8a33d", segments=12),
    P("cylinder", (0.3, 0.05, 0.3), (0, 0.11, 0), "#7a3e1d", segments=12),
    P("box", (0.28, 0.015, 0.28), (0, 0.14, 0), "#ffd23f", rotation=[0, 45, 0]),
    P("cylinder", (0.32, 0.02, 0.32), (0, 0.15, 0), "#7bc043", segments=10),
    P("sphere", (0.29, 0.16, 0.29), (0, 0.19, 0), "#f2a541", segments=12),
])
skewer = lambda z: [P("cylinder", (0.015, 0.42, 0.015), (0, 0.08, z), "#e8d3a9", rotation=[0, 0, 90], segments=5),
    P("roundedBox", (0.08, 0.08, 0.08), (-0.1, 0.08, z), "#8b3a1a", radius=0.02),
    P("roundedBox", (0.07, 0.07, 0.07), (0, 0.08, z), "#e94f37", radius=0.02),
    P("roundedBox", (0.08, 0.08, 0.08), (0.1, 0.08, z), "#8b3a1a", radius=0.02)]
write("dish_barbecue", PLATE + skewer(-0.06) + skewer(0.07) + [
    P("sphere", (0.06, 0.06, 0.06), (0.14, 0.06, -0.13), "#7bc043", segments=6)])
write("dish_pizza", PLATE + [
    P("cylinder", (0.42, 0.04, 0.42), (0, 0.05, 0), "#e8a33d", segments=20),
    P("cylinder", (0.36, 0.02, 0.36), (0, 0.075, 0), "#ffd23f", segments=20),
    P("cylinder", (0.07, 0.015, 0.07), (0.08, 0.09, 0.05), "#d62828", segments=10),
    P("cylinder", (0.07, 0.015, 0.07), (-0.09, 0.09, 0.04), "#d62828", segments=10),
    P("cylinder", (0.07, 0.015, 0.07), (0.0, 0.09, -0.1), "#d62828", segments=10),
    P("sphere", (0.05, 0.02, 0.03), (-0.02, 0.09, 0.1), "#4caf50", segments=6),
])
maki = lambda x, z: [P("cylinder", (0.1, 0.07, 0.1), (x, 0.065, z), "#24342a", segments=10),
    P("cylinder", (0.085, 0.072, 0.085), (x, 0.067, z), "#fffaf0", segments=10),
    P("cylinder", (0.035, 0.074, 0.035), (x, 0.068, z), "#ff8c5a", segments=8)]
nigiri = lambda x, z: [P("roundedBox", (0.07, 0.05, 0.14), (x, 0.055, z), "#fffaf0", radius=0.025),
    P("roundedBox", (0.08, 0.025, 0.16), (x, 0.09, z), "#ff8c5a", radius=0.012)]
write("dish_sushi", PLATE + maki(-0.1, -0.08) + maki(0.02, -0.1) + maki(0.12, -0.05) + nigiri(-0.06, 0.08) + nigiri(0.06, 0.08))
write("dish_dessert", PLATE + [
    P("cylinder", (0.28, 0.14, 0.28), (0, 0.1, 0), "#ff9ebb", segments=12),
    P("cylinder", (0.29, 0.04, 0.29), (0, 0.18, 0), "#fff6e8", segments=12),
    P("sphere", (0.08, 0.08, 0.08), (0, 0.23, 0), "#e63946", segments=8),
])
write("dish_coffee", [
    P("cylinder", (0.3, 0.025, 0.3), (0, 0.0125, 0), "#fbfbf8", segments=12),
    P("cylinder", (0.17, 0.15, 0.17), (0, 0.1, 0), "#ffffff", segments=12),
    P("cylinder", (0.145, 0.01, 0.145), (0, 0.176, 0), "#6f3b1e", segments=12),
    P("roundedBox", (0.04, 0.09, 0.07), (0.1, 0.11, 0), "#ffffff", radius=0.02),
])
# The second room's foods: a bowl of noodle soup and a tall milkshake with its straw.
write("dish_ramen", PLATE + [
    P("cylinder", (0.34, 0.14, 0.34), (0, 0.09, 0), "#d94f3d", segments=16),
    P("cylinder", (0.3, 0.01, 0.3), (0, 0.16, 0), "#f2c14e", segments=16),
    P("cylinder", (0.09, 0.012, 0.09), (0.07, 0.168, 0.04), "#fffaf0", segments=10),
    P("cylinder", (0.05, 0.014, 0.05), (0.07, 0.17, 0.04), "#ffb703", segments=8),
    P("roundedBox", (0.1, 0.012, 0.06), (-0.07, 0.168, -0.05), "#e07a5f", radius=0.01),
    P("sphere", (0.05, 0.02, 0.05), (-0.06, 0.17, 0.08), "#4caf50", segments=6),
    P("cylinder", (0.012, 0.34, 0.012), (0.02, 0.26, -0.04), "#8f5a2e", rotation=[0, 0, 60], segments=5),
])
write("dish_milkshake", [
    P("cylinder", (0.3, 0.025, 0.3), (0, 0.0125, 0), "#fbfbf8", segments=12),
    P("cylinder", (0.16, 0.26, 0.16), (0, 0.155, 0), "#ffc8dd", segments=12),
    P("sphere", (0.18, 0.1, 0.18), (0, 0.29, 0), "#fffaf0", segments=10),
    P("sphere", (0.06, 0.06, 0.06), (0.02, 0.35, 0), "#e63946", segments=8),
    P("cylinder", (0.02, 0.26, 0.02), (-0.04, 0.4, 0.02), "#5bc0eb", rotation=[0, 0, 15], segments=5),
])
write("sink", [
    P("roundedBox", (1.3, 0.86, 0.75), (0, 0.43, 0), "#7fb7d9", radius=0.05),
    P("roundedBox", (1.4, 0.08, 0.85), (0, 0.9, 0), "#e9eef2", radius=0.03),
    P("roundedBox", (0.8, 0.02, 0.48), (0, 0.945, 0.03), "#9aa7b0", radius=0.01),
    P("cylinder", (0.06, 0.35, 0.06), (0, 1.1, -0.3), "#c8d0d6"),
    P("cylinder", (0.05, 0.3, 0.05), (0, 1.26, -0.17), "#c8d0d6", rotation=[90, 0, 0]),
    P("sphere", (0.09, 0.06, 0.09), (0.16, 0.97, -0.32), "#e94f37", mirror="x", segments=8),
    P("roundedBox", (0.5, 0.3, 0.03), (0.3, 0.5, 0.38), "#6aa6cc", radius=0.02, mirror="x"),
])
write("bin", [
    P("cylinder", (0.5, 0.68, 0.5), (0, 0.34, 0), "#3f9e55", segments=12),
    P("cylinder", (0.56, 0.06, 0.56), (0, 0.7, 0), "#2f7d42", segments=12),
    P("roundedBox", (0.2, 0.05, 0.05), (0, 0.75, 0), "#2f7d42", radius=0.02),
    P("roundedBox", (0.22, 0.22, 0.02), (0, 0.38, 0.25), "#ffffff", radius=0.05),
])
write("door", [  # origin on the hinge, the door closing towards +x
    P("roundedBox", (0.9, 2.0, 0.08), (0.45, 1.0, 0), "#b5673a", radius=0.03),
    P("roundedBox", (0.6, 0.7, 0.1), (0.45, 1.45, 0), "#bfe3f2", radius=0.03),
    P("roundedBox", (0.6, 0.55, 0.1), (0.45, 0.5, 0), "#a25a30", radius=0.03),
    P("sphere", (0.08, 0.08, 0.16), (0.78, 1.0, 0), "#ffcf2f", segments=8),
])
write("door_frame", [
    P("roundedBox", (0.16, 2.2, 0.3), (0.53, 1.1, 0), "#7a4a2a", radius=0.03, mirror="x"),
    P("roundedBox", (1.22, 0.2, 0.3), (0, 2.2, 0), "#7a4a2a", radius=0.03),
])
write("wall", [  # a 2 m piece, the room side facing +z
    P("box", (2.0, 2.4, 0.24), (0, 1.2, 0), "#fbe7c6"),
    P("box", (2.0, 0.9, 0.27), (0, 0.45, 0.0), "#e3965a"),
    P("box", (2.0, 0.08, 0.3), (0, 0.92, 0.0), "#fff4e0"),
    P("box", (2.0, 0.1, 0.28), (0, 2.38, 0.0), "#e3965a"),
])
write("floor_tile", [  # 1 m square, its top at y = 0; tint picks the tile colour
    # The tile before the grout under it, so the grout's hidden top is never shaded.
    P("box", (0.96, 0.06, 0.96), (0, -0.025, 0), "#ffffff", tint=True),
    P("box", (1.0, 0.06, 1.0), (0, -0.04, 0), "#c9b79c"),
])
# The first dining room's floor, in the Floor object's place (2 m right of the room's middle):
# 2 m tiles in a warm checker with 8 cm of grout between them, over the room and the porch
# outside its door, drawn per pixel as one flat piece each.
write("floor_dining", [
    P("plane", (24.08, 0, 18.08), (2, 0.005, 0), "#c9b79c"),
    P("plane", (4, 0, 6.08), (-12.04, 0.005, 0), "#c9b79c"),
], tiles={"size": 2, "corner": [-10, -9], "grout": 0.08,
          "colours": ["#fff5e0", "#edd4b3"], "groutColour": "#c9b79c"})
write("cash", [
    P("roundedBox", (0.44, 0.12, 0.24), (0, 0.06, 0), "#58b85c", radius=0.03),
    P("box", (0.4, 0.125, 0.2), (0, 0.06, 0), "#7fd47a"),
    P("box", (0.1, 0.13, 0.25), (0, 0.06, 0), "#fff3b0"),
])
write("cash_double", [
    P("roundedBox", (0.46, 0.18, 0.26), (0, 0.09, 0), "#f2b705", radius=0.03),
    P("box", (0.42, 0.185, 0.22), (0, 0.09, 0), "#ffd84d"),
    P("box", (0.1, 0.19, 0.27), (0, 0.09, 0), "#e63946"),
])
write("suitcase", [
    P("roundedBox", (0.72, 0.52, 0.24), (0, 0.26, 0), "#8b5a2b", radius=0.06),
    P("roundedBox", (0.74, 0.06, 0.26), (0, 0.36, 0), "#6b4220", radius=0.02),
    P("roundedBox", (0.26, 0.06, 0.06), (0, 0.56, 0), "#3b2a20", radius=0.03),
    P("roundedBox", (0.06, 0.08, 0.05), (0.14, 0.52, 0), "#3b2a20", radius=0.02, mirror="x"),
    P("roundedBox", (0.08, 0.08, 0.04), (0.2, 0.36, 0.13), "#ffcf2f", radius=0.015, mirror="x"),
])
write("plant", [
    P("cylinder", (0.42, 0.42, 0.42), (0, 0.21, 0), "#d9704a", segments=12),
    P("cylinder", (0.48, 0.08, 0.48), (0, 0.42, 0), "#c55f3b", segments=12),
    P("cylinder", (0.38, 0.02, 0.38), (0, 0.45, 0), "#5a3a26", segments=12),
    P("sphere", (0.5, 0.5, 0.5), (0, 0.78, 0), "#4caf50", segments=10),
    P("sphere", (0.36, 0.4, 0.36), (0.18, 0.98, 0.06), "#5cc160", segments=10),
    P("sphere", (0.34, 0.38, 0.34), (-0.16, 1.0, -0.08), "#43a047", segments=10),
    P("sphere", (0.28, 0.3, 0.28), (0.02, 1.18, 0.0), "#66cc6a", segments=10),
])
# The dishwasher: a blue apron over a grey shirt, yellow rubber gloves, a head scarf.
write("dishwasher", person("#9aa3ad", False, "#3d4f66",
    [P("sphere", (0.7, 0.4, 0.66), (0, 1.55, -0.03), "#3f7fc4", segments=10)], [
    P("roundedBox", (0.52, 0.62, 0.06), (0, 0.66, 0.23), "#2f6db5", radius=0.03),
    P("roundedBox", (0.36, 0.04, 0.05), (0, 0.98, 0.24), "#2f6db5", radius=0.015),
    P("sphere", (0.19, 0.2, 0.19), (0.43, 0.5, 0.02), "#f2d12e", mirror="x", segments=6),
    P("capsule", (0.17, 0.2, 0.17), (0.41, 0.62, 0.01), "#f2d12e", rotation=[0, 0, 14], mirror="x", segments=8),
]))

# The machines by the right wall, each recognisable at a glance from above: the arcade cabinet
# (its body takes the scene's tint) with a lit marquee, a tilted screen and a joystick; the
# vending machine with its glass front full of cans and snacks; the cash machine under a coin
# sign with its screen, keypad and a bill in the drawer. They face +z.
write("arcade_cabinet", [
    P("roundedBox", (0.62, 1.1, 0.6), (0, 0.55, 0), "#ffffff", tint=True, radius=0.03),
    P("roundedBox", (0.62, 0.72, 0.44), (0, 1.46, -0.08), "#ffffff", tint=True, radius=0.03),
    P("box", (0.05, 1.9, 0.64), (0.32, 0.95, 0), "#2a2340", mirror="x"),
    P("box", (0.64, 0.24, 0.14), (0, 1.96, 0.06), "#ffd23f"),
    P("box", (0.56, 0.06, 0.145), (0, 1.96, 0.065), "#ff5a5f"),
    P("box", (0.48, 0.38, 0.03), (0, 1.42, 0.15), "#1b2a4a", rotation=[-12, 0, 0]),
    P("box", (0.4, 0.3, 0.03), (0, 1.42, 0.165), "#56d6ff", rotation=[-12, 0, 0]),
    P("box", (0.64, 0.08, 0.32), (0, 1.04, 0.34), "#2b2b33", rotation=[-10, 0, 0]),
    P("cylinder", (0.035, 0.14, 0.035), (-0.15, 1.13, 0.36), "#333338", segments=8),
    P("sphere", (0.09, 0.09, 0.09), (-0.15, 1.21, 0.36), "#e94f37", segments=8),
    P("cylinder", (0.08, 0.03, 0.08), (0.05, 1.1, 0.38), "#ffd23f", segments=8),
    P("cylinder", (0.08, 0.03, 0.08), (0.17, 1.1, 0.38), "#3fd17a", segments=8),
    P("box", (0.22, 0.28, 0.02), (0, 0.45, 0.31), "#c0c7cc"),
    P("box", (0.04, 0.12, 0.022), (0, 0.48, 0.315), "#222226"),
])
SNACKS = ["#ffd23f", "#3f8fe0", "#3fd17a", "#ff7a3d", "#e94f8a"]
write("vending_machine", [
    P("roundedBox", (0.9, 1.95, 0.7), (0, 0.975, 0), "#d94a3a", radius=0.04),
    P("box", (0.9, 0.2, 0.04), (0, 1.83, 0.36), "#ffd23f"),
    P("box", (0.58, 1.2, 0.02), (-0.1, 1.12, 0.355), "#bfe6ff"),
] + [P("box", (0.56, 0.02, 0.22), (-0.1, 0.6 + 0.3 * r, 0.24), "#8a9aa8") for r in range(4)] + [
    P("cylinder" if (r + c) % 2 else "box", (0.12, 0.2, 0.12), (-0.3 + 0.2 * c, 0.72 + 0.3 * r, 0.26),
      SNACKS[(r * 3 + c) % len(SNACKS)], segments=8) for r in range(3) for c in range(3)] + [
    P("box", (0.18, 0.5, 0.02), (0.33, 1.25, 0.355), "#2b2b33"),
] + [P("box", (0.04, 0.04, 0.01), (0.28 + 0.05 * c, 1.38 - 0.06 * r, 0.366), "#e9eef2") for r in range(3) for c in range(3)] + [
    P("box", (0.07, 0.11, 0.02), (0.33, 1.05, 0.36), "#ffd23f"),
    P("box", (0.62, 0.2, 0.04), (-0.06, 0.3, 0.35), "#1f1f24"),
])
write("cash_machine", [
    P("roundedBox", (0.78, 1.5, 0.6), (0, 0.75, 0), "#3f6fb0", radius=0.04),
    P("box", (0.86, 0.12, 0.72), (0, 1.56, 0.03), "#2d4f80"),
    P("box", (0.86, 0.34, 0.1), (0, 1.8, 0), "#2fae5a"),
    P("cylinder", (0.26, 0.05, 0.26), (0, 1.8, 0.06), "#ffd23f", rotation=[90, 0, 0], segments=16),
    P("cylinder", (0.16, 0.055, 0.16), (0, 1.8, 0.065), "#f2b21b", rotation=[90, 0, 0], segments=16),
    P("box", (0.52, 0.38, 0.02), (0, 1.2, 0.305), "#1c2733"),
    P("box", (0.44, 0.3, 0.02), (0, 1.2, 0.315), "#7fd3ff"),
    P("box", (0.42, 0.06, 0.22), (0, 0.92, 0.38), "#dfe5ea", rotation=[20, 0, 0]),
] + [P("box", (0.07, 0.02, 0.05), (-0.12 + 0.12 * c, 0.96 - 0.0 * r, 0.33 + 0.07 * r), "#6b7580",
       rotation=[20, 0, 0]) for r in range(3) for c in range(3)] + [
    P("box", (0.2, 0.03, 0.02), (0.22, 1.02, 0.31), "#222226"),
    P("box", (0.46, 0.07, 0.03), (0, 0.7, 0.31), "#222226"),
    P("box", (0.3, 0.02, 0.1), (0, 0.7, 0.35), "#58b85c"),
])
# A zone on the floor: a plate with a bright rim (the tint), so a player sees where to stand.
write("zone_plate", [
    P("box", (1.0, 0.016, 1.0), (0, 0.008, 0), "#ffffff", tint=True),
    P("box", (0.86, 0.018, 0.86), (0, 0.009, 0), "#fff6e0"),
])
