#!/usr/bin/env python3
"""The player's skins: one character model per skin number, data/models/skin_<n>.json, and a
front-view picture of each for the wardrobe, assets/textures/skin_<n>.svg (rendered to PNG by
scripts/make-textures.sh); and the wardrobe's furniture (the booth in the restaurant, the
turntable and curtain of the wardrobe room).

Every skin is the shared body plan `person` of make_models.py with its own colours and clothes,
so it walks with the player's walk. The picture is the same model seen from the front: each part
projected on the x-y plane and drawn back to front, so picture and model never disagree.
Importing make_models.py writes its own models again, unchanged.
Run after editing: python3 assets/models/make_models.py && python3 assets/models/make_skins.py
&& bash scripts/make-textures.sh; commit what they write.
"""
import math
import os

from make_models import P, person, write, WHITE, DARK

TEXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "textures")
GOLD = "#f2c230"


def apron(colour, y=0.56, height=0.34):
    return [P("roundedBox", (0.5, height, 0.06), (0, y, 0.22), colour, radius=0.03)]


def bib_apron(colour):
    return [P("roundedBox", (0.5, 0.44, 0.06), (0, 0.6, 0.22), colour, radius=0.03),
            P("roundedBox", (0.32, 0.26, 0.05), (0, 0.92, 0.2), colour, radius=0.03)]


def toque(colour=WHITE):
    return [P("cylinder", (0.5, 0.3, 0.5), (0, 1.74, 0), colour, segments=12),
            P("sphere", (0.66, 0.34, 0.62), (0, 1.96, 0), colour, segments=12)]


def neckerchief(colour):
    return [P("cone", (0.22, 0.18, 0.06), (0, 1.05, 0.22), colour, rotation=[0, 0, 180], segments=6)]


def glasses(colour):
    return [P("roundedBox", (0.13, 0.1, 0.03), (0.13, 1.42, 0.3), colour, radius=0.02, mirror="x"),
            P("box", (0.1, 0.02, 0.02), (0, 1.44, 0.31), colour)]


HAIR_BROWN = [P("sphere", (0.7, 0.42, 0.66), (0, 1.52, -0.04), "#6b3a1e", segments=10)]
HAIR_BLACK = [P("sphere", (0.7, 0.44, 0.66), (0, 1.52, -0.05), "#221a16", segments=10)]
HAIR_BLOND = [P("sphere", (0.7, 0.46, 0.68), (0, 1.51, -0.06), "#e8c15a", segments=10)]
HAIR_RED = [P("sphere", (0.72, 0.5, 0.7), (0, 1.5, -0.07), "#c2521f", segments=10),
            P("sphere", (0.3, 0.3, 0.3), (0.3, 1.3, -0.12), "#c2521f", mirror="x", segments=8)]

# Number: (name, background of the picture, model parts).
SKINS = {
    0: ("chef", "#ffd9a8", person("#e9483b", True, "#2f4b7c", HAIR_BROWN, [
        P("sphere", (0.7, 0.36, 0.68), (0, 1.6, 0), "#e9483b", segments=12),
        P("roundedBox", (0.5, 0.05, 0.3), (0, 1.58, 0.36), "#c93429", radius=0.02)] + apron(WHITE))),
    1: ("baker", "#ffe9c9", person(WHITE, False, "#7d8fa8", HAIR_BLOND,
        toque() + neckerchief("#e9483b") + apron("#f0e2c8", 0.5, 0.4))),
    2: ("barista", "#cfe8d2", person("#3f8f5a", False, "#3b3b46", HAIR_BLACK, [
        P("sphere", (0.72, 0.4, 0.7), (0, 1.58, 0), "#2f6e45", segments=12),
        P("sphere", (0.16, 0.16, 0.16), (0, 1.82, 0), "#f4efe6", segments=8)]
        + bib_apron("#8a5a34") + glasses("#2a2a2a"))),
    3: ("pizzaiolo", "#f7d0c4", person(WHITE, False, "#355e3b", HAIR_BLACK, [
        P("sphere", (0.68, 0.28, 0.66), (0, 1.6, 0.02), "#7a6a58", segments=12),
        P("roundedBox", (0.42, 0.04, 0.2), (0, 1.58, 0.33), "#6a5a48", radius=0.02),
        P("roundedBox", (0.24, 0.06, 0.05), (0, 1.3, 0.31), "#3b2a20", radius=0.025)]
        + neckerchief("#2e9e4f") + apron("#e9483b", 0.52, 0.4))),
    4: ("sushi master", "#d8e2f7", person("#24345c", False, "#24345c", HAIR_BLACK, [
        P("sphere", (0.26, 0.26, 0.26), (0, 1.74, -0.16), "#221a16", segments=8),
        P("cylinder", (0.7, 0.09, 0.66), (0, 1.52, -0.02), WHITE, segments=12),
        P("sphere", (0.1, 0.1, 0.06), (0, 1.52, 0.32), "#e63946", segments=8),
        P("cylinder", (0.64, 0.08, 0.48), (0, 0.55, 0), "#e63946", segments=12)], shoes="#1d1d22")),
    5: ("cowboy", "#f2dcb3", person("#c0392b", False, "#3c5a8a", HAIR_BROWN, [
        P("cylinder", (1.0, 0.04, 0.96), (0, 1.62, 0), "#8b5a2b", segments=14),
        P("cylinder", (0.52, 0.3, 0.5), (0, 1.78, 0), "#8b5a2b", segments=12),
        P("cylinder", (0.54, 0.06, 0.52), (0, 1.68, 0), "#3b2a20", segments=12),
        P("roundedBox", (0.2, 0.5, 0.06), (0.17, 0.82, 0.21), "#7a4a2a", radius=0.03, mirror="x"),
        P("cylinder", (0.66, 0.07, 0.5), (0, 0.5, 0), "#3b2a20", segments=12),
        P("roundedBox", (0.12, 0.08, 0.04), (0, 0.5, 0.25), GOLD, radius=0.02)], shoes="#5a3a22")),
    6: ("diner", "#ffd3e6", person("#f78fb3", False, "#f78fb3", HAIR_RED, [
        P("roundedBox", (0.56, 0.14, 0.28), (0, 1.7, 0), WHITE, radius=0.05),
        P("roundedBox", (0.3, 0.04, 0.04), (0, 1.66, 0.15), "#e63946", radius=0.015)]
        + apron(WHITE, 0.6, 0.3), shoes="#e63946")),
    7: ("royal", "#e4d4f5", person("#7b3fa0", False, "#4b2466", HAIR_BLOND, [
        P("capsule", (0.7, 1.0, 0.54), (0, 0.62, 0), "#7b3fa0", segments=12),
        P("cylinder", (0.66, 0.12, 0.52), (0, 1.08, 0), WHITE, segments=12),
        P("cylinder", (0.48, 0.2, 0.46), (0, 1.76, 0), GOLD, segments=12),
        P("sphere", (0.1, 0.12, 0.1), (0.2, 1.9, 0), GOLD, mirror="x", segments=6),
        P("sphere", (0.1, 0.12, 0.1), (0, 1.9, 0.2), GOLD, mirror="z", segments=6),
        P("sphere", (0.08, 0.08, 0.05), (0, 1.76, 0.24), "#e63946", segments=6)], shoes=GOLD)),
    8: ("pirate", "#cde6ee", person(WHITE, False, "#2b2b33", HAIR_BLACK, [
        P("sphere", (0.72, 0.36, 0.7), (0, 1.58, 0), "#c0392b", segments=12),
        P("sphere", (0.16, 0.16, 0.16), (0, 1.56, -0.36), "#c0392b", segments=8),
        P("roundedBox", (0.12, 0.11, 0.03), (-0.13, 1.41, 0.3), "#111111", radius=0.03),
        P("box", (0.62, 0.02, 0.02), (0, 1.47, 0.2), "#111111", rotation=[0, 0, -12]),
        P("sphere", (0.06, 0.06, 0.06), (0.33, 1.28, 0), GOLD, segments=6),
        P("cylinder", (0.64, 0.07, 0.48), (0, 0.62, 0), "#c0392b", segments=12),
        P("cylinder", (0.62, 0.07, 0.46), (0, 0.82, 0), "#c0392b", segments=12),
        P("cylinder", (0.54, 0.07, 0.4), (0, 1.0, 0), "#c0392b", segments=12)], shoes="#1d1d22")),
    9: ("astronaut", "#1f2c4d", person("#f4f4f6", False, "#f4f4f6", [], [
        P("sphere", (0.8, 0.76, 0.76), (0, 1.4, -0.1), "#f4f4f6", segments=14),
        P("cylinder", (0.58, 0.1, 0.5), (0, 1.1, 0), "#9aa7b0", segments=12),
        P("roundedBox", (0.46, 0.52, 0.2), (0, 0.82, -0.3), "#f28c28", radius=0.05),
        P("roundedBox", (0.2, 0.14, 0.04), (0.12, 0.86, 0.23), "#3d80db", radius=0.02),
        P("sphere", (0.06, 0.06, 0.04), (-0.12, 0.9, 0.24), "#e63946", segments=6)], shoes="#9aa7b0")),
    10: ("hero", "#ffe38a", person("#2d6cdf", False, "#2d6cdf", HAIR_BLACK, [
        P("roundedBox", (0.7, 0.92, 0.04), (0, 0.72, -0.28), "#e63946", rotation=[8, 0, 0], radius=0.02),
        P("roundedBox", (0.52, 0.12, 0.05), (0, 1.42, 0.27), "#e63946", radius=0.05),
        P("cylinder", (0.64, 0.07, 0.48), (0, 0.5, 0), GOLD, segments=12),
        P("cone", (0.24, 0.2, 0.05), (0, 0.92, 0.23), GOLD, rotation=[0, 0, 180], segments=3)], shoes="#e63946")),
    11: ("golden chef", "#3a2a1a", person(GOLD, False, "#2b2b33", HAIR_BROWN,
        toque(GOLD) + bib_apron("#1d1d22") + [
        P("roundedBox", (0.46, 0.09, 0.05), (0, 1.42, 0.29), "#111111", radius=0.03),
        P("roundedBox", (0.14, 0.1, 0.04), (0, 0.92, 0.23), GOLD, radius=0.02)], shoes=GOLD)),
}

# ---------------------------------------------------------------- furniture

CHROME = "#c0c6cc"
RAIL_SHIRTS = ["#e9483b", "#3f8f5a", "#f2c230", "#2d6cdf", "#f78fb3"]


def shirt(x, colour):
    return [P("cylinder", (0.03, 0.12, 0.03), (x, 1.86, 0), CHROME, segments=5),
            P("roundedBox", (0.44, 0.05, 0.05), (x, 1.78, 0), "#8f5a2e", radius=0.02),
            P("roundedBox", (0.4, 0.62, 0.14), (x, 1.44, 0), colour, radius=0.06),
            P("roundedBox", (0.12, 0.3, 0.12), (x + 0.22, 1.58, 0), colour, radius=0.05, rotation=[0, 0, 20]),
            P("roundedBox", (0.12, 0.3, 0.12), (x - 0.22, 1.58, 0), colour, radius=0.05, rotation=[0, 0, -20])]


# A clothes rail on a low stage with a standing mirror: reads as a wardrobe from any side.
BOOTH = [
    P("roundedBox", (2.5, 0.1, 1.1), (0, 0.05, 0), "#8a63d2", radius=0.04),
    P("roundedBox", (2.3, 0.04, 0.9), (0, 0.11, 0), "#b79cf0", radius=0.02),
    P("cylinder", (0.08, 1.95, 0.08), (1.1, 1.07, 0), CHROME, mirror="x", segments=8),
    P("roundedBox", (0.4, 0.06, 0.5), (1.1, 0.14, 0), CHROME, mirror="x", radius=0.02),
    P("cylinder", (0.05, 2.3, 0.05), (0, 2.0, 0), CHROME, rotation=[0, 0, 90], segments=8),
] + [part for i, colour in enumerate(RAIL_SHIRTS) for part in shirt(-0.84 + 0.42 * i, colour)]

MIRROR = [
    P("roundedBox", (0.8, 1.9, 0.1), (0, 1.05, 0), "#d9a441", radius=0.2),
    P("roundedBox", (0.64, 1.72, 0.11), (0, 1.05, 0), "#cfe8f5", radius=0.16),
    P("roundedBox", (0.2, 0.9, 0.112), (-0.12, 1.25, 0), "#eef8fc", radius=0.08),
    P("roundedBox", (0.5, 0.1, 0.4), (0, 0.05, 0), "#d9a441", radius=0.03),
]

TURNTABLE = [
    P("cylinder", (1.9, 0.2, 1.9), (0, 0.1, 0), "#8a63d2", segments=24),
    P("cylinder", (1.76, 0.04, 1.76), (0, 0.21, 0), "#f4efe6", segments=24),
] + [P("sphere", (0.1, 0.06, 0.1), (0.94 * math.sin(a * math.pi / 4), 0.12, 0.94 * math.cos(a * math.pi / 4)), GOLD,
       segments=6) for a in range(8)]

# A 6 m stage curtain: folds side by side.
CURTAIN = [P("capsule", (0.5, 4.2, 0.3), (-2.75 + 0.5 * i, 2.1, 0.06 * (i % 2)), "#a8324a" if i % 2 else "#c2405a",
             segments=8) for i in range(12)] + [
    P("roundedBox", (6.3, 0.4, 0.4), (0, 4.2, 0.1), GOLD, radius=0.06)]

# ---------------------------------------------------------------- pictures

VIEW_BOTTOM, VIEW_TOP = -0.05, 2.2  # the metres of height the picture shows
PIXELS = 256


def copies(part):
    """The part and its mirror images, as the renderer adds them."""
    out = [part]
    mirror = part.get("mirror", "")
    if "x" in mirror:
        out += [dict(p, position=[-p["position"][0]] + p["position"][1:],
                     rotation=[r * (-1 if i else 1) for i, r in enumerate(p.get("rotation", [0, 0, 0]))])
                for p in list(out)]
    if "z" in mirror:
        out += [dict(p, position=p["position"][:2] + [-p["position"][2]]) for p in list(out)]
    return out


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def svg_part(part, scale, cx, top):
    sx, sy, sz = part["size"]
    x, y, _ = part["position"]
    pitch, _, roll = part.get("rotation", [0, 0, 0])
    if abs(abs(pitch) - 90) < 1:  # lying along z: seen end on
        sy = sz
    px, py = cx + x * scale, top - y * scale
    w, h = sx * scale, sy * scale
    fill = part["colour"]
    style = f'fill="{fill}" stroke="{shade(fill, 0.6)}" stroke-width="2"'
    turn = f' transform="rotate({-roll:.1f} {px:.1f} {py:.1f})"' if roll else ""
    shape = part["shape"]
    if shape == "sphere":
        return f'<ellipse cx="{px:.1f}" cy="{py:.1f}" rx="{w / 2:.1f}" ry="{h / 2:.1f}" {style}{turn}/>'
    if shape == "cone":
        return (f'<path d="M{px - w / 2:.1f} {py + h / 2:.1f} L{px:.1f} {py - h / 2:.1f} '
                f'L{px + w / 2:.1f} {py + h / 2:.1f} Z" {style}{turn}/>')
    radius = {"capsule": min(w, h) / 2, "roundedBox": part.get("radius", 0) * scale}.get(shape, 0)
    return (f'<rect x="{px - w / 2:.1f}" y="{py - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" '
            f'rx="{radius:.1f}" {style}{turn}/>')


def picture(parts, background):
    scale = PIXELS / (VIEW_TOP - VIEW_BOTTOM)
    all_parts = [c for p in parts for c in copies(p)]
    # Back to front by each part's nearest point, as the camera in front of the model sees them.
    all_parts.sort(key=lambda p: round(p["position"][2] + p["size"][2] / 2, 3))
    body = "\n  ".join(svg_part(p, scale, PIXELS / 2, VIEW_TOP * scale) for p in all_parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PIXELS}" height="{PIXELS}" '
            f'viewBox="0 0 {PIXELS} {PIXELS}">\n'
            f'  <rect x="6" y="6" width="{PIXELS - 12}" height="{PIXELS - 12}" rx="36" fill="{background}"/>\n'
            f'  <ellipse cx="{PIXELS / 2}" cy="{PIXELS - 14}" rx="70" ry="10" fill="#000000" opacity="0.18"/>\n'
            f'  {body}\n</svg>\n')


if __name__ == "__main__":
    for number, (_, background, parts) in SKINS.items():
        write(f"skin_{number}", parts)
        with open(os.path.join(TEXTURES, f"skin_{number}.svg"), "w") as out:
            out.write(picture(parts, background))
    write("wardrobe_booth", BOOTH)
    write("wardrobe_mirror", MIRROR)
    write("wardrobe_turntable", TURNTABLE)
    write("wardrobe_curtain", CURTAIN)
    print(f"make_skins: {len(SKINS)} skins and the wardrobe's furniture written")
