#!/usr/bin/env python3
"""Writes the wardrobe: the scene data/scenes/Wardrobe.json (the room with the turntable, the skin
list and the exit) and the restaurant's part data/scenes/restaurant/wardrobe.json (the booth and
its zone, the fade panel, the skin models the player wears and the player's skin placer).
    python3 assets/scenes/make_wardrobe.py
The skins' models and pictures come from assets/models/make_skins.py (skin_<n>).
"""
import os

from scene_parts import dump, ui

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "scenes")

# Skin number: price in money, or "ad" for three advertisement presses. Skin 0 is always owned;
# 5, 10 and 11 are also given by the daily calendar and 7 by a timed offer, so they cost more.
SKINS = {0: 0, 1: 150, 2: 300, 3: 450, 4: "ad", 5: 2000, 6: 700, 7: 3000, 8: 1000, 9: "ad", 10: 5000, 11: 8000}

ROOM = [0, 0, 100]  # far from the restaurant, behind the wardrobe camera's back
DARK_PILL = [0.16, 0.11, 0.08, 0.85]
BROWN = [0.35, 0.2, 0.1, 1]


def rect(size, offset=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "UiRect", "anchor": list(anchor), "pivot": list(pivot), "offset": list(offset), "size": list(size)}


def in_panel(size, wide_offset, pivot=(0.5, 0.5)):
    """A part of the list: placed from the middle of the screen's right edge on a wide screen
    (wide_offset), and at the same place in the panel on a tall screen."""
    panel_centre = (PANEL["offset"][0] - PANEL["size"][0] / 2, PANEL["offset"][1])
    centre = (wide_offset[0] + (0.5 - pivot[0]) * size[0], wide_offset[1])
    tall = [centre[0] - panel_centre[0] + TALL_PANEL_CENTRE[0], centre[1] - panel_centre[1] + TALL_PANEL_CENTRE[1]]
    return dict(rect(size, tall, (0.5, 0)), wideAnchor=[1, 0.5], widePivot=list(pivot), wideOffset=list(wide_offset))


def image(color=None, picture=None, radius=0):
    c = {"type": "Image"}
    if picture:
        c["picture"] = picture
    if color:
        c["color"] = color
    if radius:
        c["cornerRadius"] = radius
    return c


def label(size, color=(1, 1, 1, 1), align="center", text=""):
    return {"type": "Label", "text": text, "fontSize": size, "color": list(color), "align": align}


def localized(key):
    return {"type": "LocalizedLabel", "key": key}


def mesh(model, **kw):
    return dict({"type": "MeshView", "model": model}, **kw)


# ---------------------------------------------------------------- the wardrobe scene

COLUMNS, CELL, GAP = 4, (230, 255), 16
# On the right of a wide screen, clear of the advertisement banner at the foot of it; on a tall
# one across its lower half, above the exit button, with the character above it.
PANEL = {"size": (1010, 900), "offset": (-30, 20)}
TALL_PANEL_CENTRE = (0, 280 + 450)  # from the middle of the screen's foot
BOTTOM = (0, 10)  # the labels at the foot of an entry


def cell_offset(number):
    """An entry's centre, anchored at the middle of the screen's right edge."""
    column, row = number % COLUMNS, number // COLUMNS
    grid_left = PANEL["offset"][0] - PANEL["size"][0] + 21
    grid_top = PANEL["offset"][1] + PANEL["size"][1] / 2 - 90
    return [grid_left + column * (CELL[0] + GAP) + CELL[0] / 2, grid_top - row * (CELL[1] + GAP) - CELL[1] / 2]


def entry(number, price):
    path = f"SkinList/Skin{number}"
    ad = price == "ad"
    foot = dict(size=(210, 56), offset=BOTTOM, anchor=(0.5, 0), pivot=(0.5, 0))
    children = [
        ui("Picture", [rect((180, 180), (0, -10), (0.5, 1), (0.5, 1)), image(picture=f"skin_{number}")]),
        ui("Text", [rect(**foot), image([0.3, 0.68, 0.38, 1], radius=28), label(36)], active=False),
    ]
    script = {"type": "BuyEquipSkinScript", "_numberSkin": number, "adSkin": ad, "_allSkinsEquip": "SkinList",
              "_adsMan": "AdsManager", "tickSprite": "tick"}
    if ad:
        ticks = [ui(f"Tick{i}", [rect((40, 40), (-8 - (2 - i) * 46, 0), (1, 0.5), (1, 0.5)),
                                  image([1, 1, 1, 0.92], radius=20)]) for i in range(3)]
        children.append(ui("Ads", [rect(**foot), image([0.24, 0.5, 0.86, 1], radius=28),
                                    label(34, align="left", text="  AD")], ticks))
        script.update(_priceSkin=0, _ticksOBS=[f"{path}/Ads/Tick{i}" for i in range(3)], _gameOBAds=f"{path}/Ads")
    else:
        coin = ui("Coin", [rect((44, 44), (8, 0), (0, 0.5), (0, 0.5)), image(picture="coin")])
        children.append(ui("Price", [rect(**foot), image(DARK_PILL, radius=28), label(36, (1, 0.93, 0.55, 1))], [coin]))
        script.update(_priceSkin=price, _priceText=f"{path}/Price")
    return ui(f"Skin{number}", [
        in_panel(CELL, cell_offset(number)),
        image([0.99, 0.94, 0.84, 1], radius=26),
        {"type": "Button", "clicks": [{"target": path, "component": "BuyEquipSkinScript",
                                       "action": "clickToMakeSomethinSkin"}]},
        script,
    ], children)


def price_label(number):
    return f"SkinList/Skin{number}/" + ("Ads" if SKINS[number] == "ad" else "Price")


skin_list = ui("SkinList", [
    {"type": "Canvas", "referenceHeight": 1080, "order": 6},
    {"type": "AllSkinsEquipEquipped", "audioMan": "WardrobeAudio",
     "_textsSkins": [f"SkinList/Skin{n}/Text" for n in SKINS],
     "_textsPrices": [price_label(n) for n in SKINS],
     "_buyEquipSkins": [f"SkinList/Skin{n}" for n in SKINS]},
], [
    ui("Back", [in_panel(PANEL["size"], PANEL["offset"], (1, 0.5)), image([0.16, 0.11, 0.08, 0.72], radius=40)]),
    ui("Title", [in_panel((900, 70), (PANEL["offset"][0] - PANEL["size"][0] / 2, PANEL["offset"][1] + PANEL["size"][1] / 2 - 45)),
                  label(54, (1, 0.85, 0.45, 1)), localized("ui_wardrobe")]),
    ui("Balance", [rect((330, 104), (28, -28), (0, 1), (0, 1)), image([0.16, 0.11, 0.08, 0.78], radius=52)], [
        ui("Coin", [rect((80, 80), (14, 0), (0, 0.5), (0, 0.5)), image(picture="coin")]),
        ui("Amount", [rect((210, 84), (108, 0), (0, 0.5), (0, 0.5)), label(60, (1, 0.93, 0.55, 1), "left"),
                       {"type": "WardrobeBalance", "_amountText": "SkinList/Balance/Amount"}]),
    ]),
] + [entry(n, price) for n, price in SKINS.items()] + [
    # Back to the restaurant: a change of screen, where an interstitial may follow (once the
    # restaurant is free of panels and food in the hands).
    ui("WardrobeExit", [rect((440, 120), (40, 130), (0, 0), (0, 0)), image([0.98, 0.62, 0.22, 1], radius=30),
                         {"type": "Button", "clicks": [{"target": "WardrobeCover", "component": "GoBackGameplayScript",
                                                        "action": "ClickToGetOut"},
                                                       {"target": "AdsManager", "component": "AdsManager",
                                                        "action": "startAdChangeScreen"}]}], [
        ui("Label", [rect((400, 0)), label(44), localized("ui_wardrobe_exit")]),
    ]),
    # Coins toward a skin for an advertisement (the broker's _bonusAdCoins), under the balance.
    ui("AdCoins", [rect((330, 100), (28, -150), (0, 1), (0, 1)), image([0.24, 0.5, 0.86, 1], radius=30),
                    {"type": "Button", "clicks": [{"target": "AdsManager", "component": "AdsManager",
                                                   "action": "seeAdSkin"}]}], [
        ui("Label", [rect((300, 0)), label(44, text="AD  +50")]),
    ]),
])

room = ui("WardrobeRoom", position=ROOM, children=[
    ui("Floor", [mesh("cylinder", color=[0.93, 0.86, 0.97, 1], castShadow=False)], position=[2, -0.05, 0],
        scale=[26, 0.1, 26]),
    ui("Rug", [mesh("cylinder", color=[0.62, 0.45, 0.86, 1], castShadow=False)], position=[0, 0.005, 0],
        scale=[3.4, 0.01, 3.4]),
    ui("Curtain", [mesh("wardrobe_curtain")], position=[0, 0, 3.4], yaw=180),
    ui("CurtainRight", [mesh("wardrobe_curtain")], position=[6, 0, 3.4], yaw=180),
    ui("CurtainFarRight", [mesh("wardrobe_curtain")], position=[10.5, 0, 0.6], yaw=250),
    ui("CurtainLeft", [mesh("wardrobe_curtain")], position=[-4.2, 0, 0.6], yaw=110),
    ui("RailLeft", [mesh("wardrobe_booth")], position=[-2.8, 0, 1.6], yaw=160),
    ui("MirrorRight", [mesh("wardrobe_mirror")], position=[1.8, 0, 2.2], yaw=200),
    ui("RailRight", [mesh("wardrobe_booth")], position=[5.5, 0, 2.4], yaw=185),
    ui("Plant", [mesh("plant")], position=[-1.6, 0, 2.4]),
    ui("Turntable", [mesh("wardrobe_turntable"),
                      {"type": "SkinPreview", "_models": [f"skin_{n}" for n in SKINS],
                       "_view": "WardrobeRoom/Turntable/Character", "_animator": "WardrobeRoom/Turntable/Character",
                       "_turntable": "WardrobeRoom/Turntable"}], yaw=180, children=[
        ui("Character", [mesh("skin_0"), {"type": "Animator", "controller": "character"}], position=[0, 0.23, 0]),
    ]),
])

wardrobe = {"objects": [
    ui("WardrobeAudio", [{"type": "AudioManager", "soundMixer": "Mixer", "OutputMixer": "Master", "sounds": [
        {"name": "DrumTrackMusic", "clip": "DrumTrackMusic.ogg", "volume": 0.6, "loop": True},
        {"name": "SkinEquipSound", "clip": "SkinEquipSound.ogg", "volume": 1.0}]}]),
    room,
    # The character on the left of a wide screen, beside the list; above the list on a tall one.
    ui("WardrobeCamera", [{"type": "Camera", "fieldOfView": 40, "nearPlane": 0.3, "farPlane": 40},
                          {"type": "SubjectFraming", "_subject": "WardrobeRoom/Turntable", "_subjectHeight": 1.0,
                           "_wideAt": [-0.52, 0.1], "_tallAt": [0, 0.5], "_tallFieldOfView": 58}],
        position=[ROOM[0] + 2.5, 1.8, ROOM[2] - 7.4], rotation=[8, 0, 0]),
    skin_list,
    ui("WardrobeCover", [{"type": "Canvas", "referenceHeight": 1080, "order": 7},
                          {"type": "GoBackGameplayScript", "_panelFadeOB": "WardrobeCover/Fade",
                           "_panelFadeAnimator": "WardrobeCover/Fade", "audioMan": "WardrobeAudio"}], [
        ui("Fade", [rect((0, 0)), {"type": "Animator", "controller": "fade"}]),
    ]),
]}

# ---------------------------------------------------------------- the restaurant's part

BOOTH_AT = [-10, 0, -7.3]  # the floor kept for the wardrobe, in the front left corner

restaurant = {
    "objects": [
        ui("Wardrobe", [
            {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 1, 1.2], "center": [0, 0.5, 0.5]},
            {"type": "GoToChangeSkin", "_canvasOB": "HUD", "_camOB": "Main Camera", "playerSkin": "Player",
             "upDownMov": "Player", "openMenu": "HUD/WardrobeFade"},
        ], [
            # The way in, marked on the floor where the zone is, in front of the booth.
            ui("Zone", [mesh("zone_plate", color=[0.54, 0.39, 0.82, 1], castShadow=False)], position=[0, 0.01, 0.5],
                scale=[2.2, 1, 1.2]),
            ui("Booth", [mesh("wardrobe_booth"), {"type": "BoxCollider", "size": [2.5, 1, 1.0]}], position=[0.3, 0, -0.75]),
            ui("Mirror", [mesh("wardrobe_mirror"), {"type": "BoxCollider", "size": [0.6, 1, 0.4]}],
                position=[-1.55, 0, 0.1], yaw=90),
            ui("Sign", [{"type": "Canvas", "worldSpace": True, "unitsPerMeter": 172.7, "referenceHeight": 1080}],
                position=[0.3, 2.5, -0.75], children=[
                ui("Panel", [rect((420, 100)), image([0.16, 0.11, 0.08, 0.82], radius=34)], [
                    ui("Icon", [rect((120, 120), (-20, 0), (0, 0.5), (0, 0.5)), image(picture="hanger")]),
                    ui("Text", [rect((300, 80), (-14, 0), (1, 0.5), (1, 0.5)), label(40, (1, 0.95, 0.8, 1)),
                                 localized("ui_wardrobe")]),
                ]),
            ]),
        ], position=BOOTH_AT),
    ],
    # Each skin's model as the player wears it: the animator on top for the walk, the model
    # lowered by the lift the placer gives the copy, so the feet stay on the floor.
    "templates": [
        ui(f"SkinModel{n}", [{"type": "Animator", "controller": "character"}], [
            ui("Body", [mesh(f"skin_{n}")], position=[0, -0.1, 0]),
        ]) for n in SKINS
    ],
    "extend": [
        # The fade is part of the interface, so it hides with it while the wardrobe is open.
        {"name": "HUD", "children": [
            ui("WardrobeFade", [rect((0, 0)), {"type": "Animator", "controller": "fade"}], [
                # Closes the fade and gives the player back the restaurant should the trip stall.
                ui("Close", [rect((100, 100), (-40, -40), (1, 1), (1, 1)), image([0.85, 0.3, 0.25, 1], radius=50),
                             {"type": "Button", "clicks": [{"target": "Wardrobe", "component": "GoToChangeSkin",
                                                            "action": "clickedX"}]}], [
                    ui("Label", [rect((0, 0)), label(56, text="X")]),
                ]),
            ], active=False)]},
        {"name": "Player", "components": [
            {"type": "PlayerSkinUse", "_skinsPrefabs": [f"SkinModel{n}" for n in SKINS], "_dadOB": "Player",
             "_upDownMov": "Player"}]},
    ],
}


if __name__ == "__main__":
    for name, scene in (("Wardrobe.json", wardrobe), ("restaurant/wardrobe.json", restaurant)):
        with open(os.path.join(DATA, name), "w") as out:
            out.write(dump(scene) + "\n")
