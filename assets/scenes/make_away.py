# Writes data/scenes/restaurant/away.json, the earnings while away and their panel:
#   python3 assets/scenes/make_away.py > data/scenes/restaurant/away.json
# The pace values say what the hired staff serve in a minute: docs/scene-values.md.
from scene_parts import click, dump, image, label, modal_cover, obj, rect

BROWN = (0.35, 0.2, 0.1, 1)
CREAM = (0.99, 0.94, 0.84, 1)
GREEN = (0.3, 0.68, 0.35, 1)
GOLD = (0.95, 0.65, 0.15, 1)
PANEL = "HUD/AwayEarnings"

earnings = obj("AwayEarnings", None, [{
    "type": "AwayEarnings", "_secondsPerVisit": 40, "_visitsPerWaiterMinute": 3, "_visitsPerDishwasherMinute": 4,
    "_pieceValue": 5, "_maxSecondsAway": 7200, "_panel": PANEL, "_amountText": f"{PANEL}/Amount/Text",
    "_doubleButton": f"{PANEL}/Double", "_playerMovement": "Player", "adsMan": "AdsManager"}])

def button(name, offset, colour, key, action, ad=False):
    children = [obj("Label", None, [rect((320, 110), (34 if ad else 0, 0))] + label(size=42, key=key))]
    if ad:
        children.append(obj("AdMark", None, [rect((64, 64), (-120, 0)), image((1, 1, 1, 1), picture="ad_mark")]))
    return obj(name, None, [rect((340, 110), offset), image(colour, 28), click("AwayEarnings", "AwayEarnings", action)],
               children)

# A window of at most 900 units wide, so it fits the 1080 units of a portrait phone.
panel = obj("AwayEarnings", None, modal_cover(0.5), [
    obj("Window", None, [rect((900, 600)), image(CREAM, 40)]),
    obj("Title", None, [rect((820, 80), (0, 230))] + label(size=56, colour=BROWN, outline=False, key="ui_away_title")),
    obj("Picture", None, [rect((180, 180), (0, 100)), image((1, 1, 1, 1), picture="reward_money")]),
    obj("Text", None, [rect((800, 70), (0, -15))] + label(size=38, colour=BROWN, outline=False, key="ui_away_text")),
    obj("Amount", None, [rect((360, 80), (0, -90))], [
        obj("Coin", None, [rect((64, 64), (-120, 0)), image((1, 1, 1, 1), picture="coin")]),
        obj("Text", None, [rect((260, 80), (40, 0))] + label("", 60, (1, 0.85, 0.2, 1)))]),
    button("Double", (-190, -210), GOLD, "ui_away_double", "double", ad=True),
    button("Collect", (190, -210), GREEN, "ui_away_collect", "collect"),
], active=False)

print(dump({"objects": [earnings], "extend": [{"name": "HUD", "children": [panel]}]}, ensure_ascii=False))
