# Writes data/scenes/restaurant/calendar.json, the daily reward calendar and the two timed offers:
#   python3 assets/scenes/make_calendar.py > data/scenes/restaurant/calendar.json
# Every panel fits a portrait phone too: the shorter screen side is 1080 UI units.
from scene_parts import click, dump, image, label, modal_cover, rect, ui

BROWN = (0.35, 0.2, 0.1, 1)
CREAM = (0.99, 0.94, 0.84, 1)
GOLD = (1, 0.93, 0.55, 1)

# The calendar: fifteen cells in three rows of five. The first page's cells show days 1 to 15 and
# the coins, with the skins of days 7 (skin 5) and 15 (skin 10); the second page's pictures are
# the coins with skin 11 on day 30. A skin already owned is drawn as the coins of its day.
CELL_W, CELL_H, GAP = 172, 186, 14
PAGE = 15
FIRST_PAGE = ["skin_5" if k == 6 else "skin_10" if k == 14 else "coin" for k in range(PAGE)]
SECOND_PAGE = ["skin_11" if k == 14 else "coin" for k in range(PAGE)]
COINS = [50 + 25 * i for i in range(30)]
CAL = "Calendar/Panel/Days"
BONUS = "Calendar/Panel/Bonus"

def cell(k):
    col, row = k % 5, k // 5
    x = (col - 2) * (CELL_W + GAP)
    y = (1 - row) * (CELL_H + GAP)
    return ui(f"Day{k}", [rect((CELL_W, CELL_H), (x, y)), image((0.93, 0.55, 0.3, 1), 26)], [
        ui("Number", [rect((CELL_W, 48), (0, 62))] + label(str(k + 1), 38)),
        ui("Picture", [rect((112, 112), (0, -18)), image((1, 1, 1, 1), picture=FIRST_PAGE[k])]),
        ui("Tick", [rect((84, 84), (50, -56)), image((1, 1, 1, 1), picture="tick")], active=False),
    ])

prize = ui("Prize", [rect((1010, 880), (0, 40)), image((0.2, 0.12, 0.06, 0.88), 40)], [
    ui("Glow", [rect((420, 420), (0, 40)), image((1, 0.85, 0.4, 0.35), 210)]),
    ui("Picture", [rect((340, 340), (0, 40)), image((1, 1, 1, 1), picture="skin_5")]),
    ui("Text", [rect((800, 80), (0, -210))] + label(size=52, colour=GOLD, key="ui_daily_reward")),
], active=False)

panel = ui("Panel", [rect((0, 0)), image((0, 0, 0, 0.5))], [
    # Raised a little above the middle: the advertisement banner covers the bottom edge.
    ui("Window", [rect((1010, 880), (0, 40)), image(CREAM, 40)]),
    ui("Title", [rect((860, 90), (0, 415))] + label(size=60, colour=BROWN, outline=False, key="ui_daily_reward")),
    ui("Days", [rect((5 * CELL_W + 4 * GAP, 3 * CELL_H + 2 * GAP), (0, 70))], [cell(k) for k in range(PAGE)]),
    ui("Claim", [rect((380, 100), (-210, -320)), image((0.42, 0.7, 0.3, 1), 30), click("Calendar", "DailyRewardManager", "close")], [
        ui("Label", [rect((0, 0))] + label(size=50, key="ui_claim"))]),
    # The day's extra coins for an advertisement (the broker's _bonusAdCoins); it hides once pressed.
    ui("Bonus", [rect((380, 100), (210, -320)), image((0.24, 0.5, 0.86, 1), 30),
                 {"type": "Button", "clicks": [{"target": "AdsManager", "component": "AdsManager", "action": "seeAd50Diario"},
                                               {"target": BONUS, "component": "PanelScript", "action": "close"}]},
                 {"type": "PanelScript", "_panel": BONUS}], [
        ui("Label", [rect((0, 0))] + label("+50", 50)),
        ui("AdMark", [rect((64, 64), (-140, 0)), image((1, 1, 1, 1), picture="ad_mark")])]),
    ui("Close", [rect((100, 100), (455, 430)), image((0.85, 0.3, 0.25, 1), 50), click("Calendar", "DailyRewardManager", "close")], [
        ui("Label", [rect((0, 0))] + label("X", 56))]),
    prize,
], active=False)

coins = ui("Coins", [rect((0, 0))],
            [ui(f"Coin{i}", [rect((80, 80)), image((1, 1, 1, 1), picture="coin")], active=False) for i in range(5)])

calendar = ui("Calendar", [
    {"type": "Canvas", "referenceHeight": 1080, "order": 5},
    {"type": "DailyRewardManager", "GainPerLvlCoins": COINS, "objPanel": "Calendar/Panel",
     "numberDays": [f"{CAL}/Day{k}/Number" for k in range(PAGE)],
     "_imagesToChange": [f"{CAL}/Day{k}/Picture" for k in range(PAGE)],
     "_ticks": [f"{CAL}/Day{k}/Tick" for k in range(PAGE)],
     "_spritesToChange": ["coin", "coin", "coin"], "_spritesToChangeSecondPage": SECOND_PAGE,
     "_prize": "Calendar/Panel/Prize", "_prizeImage": "Calendar/Panel/Prize/Picture",
     "_flyingCoins": [f"Calendar/Coins/Coin{i}" for i in range(5)]},
], [panel, coins])

# The offers: a window with a picture, a line, the price and a buy button, and a close control.
def offer(name, picture, text_key, action):
    path = f"HUD/{name}"
    return ui(name, modal_cover(0.45) + [{"type": "PanelScript", "_panel": path}], [
        ui("Window", [rect((760, 760)), image(CREAM, 40)]),
        ui("Title", [rect((680, 90), (0, 300))] + label(size=60, colour=(0.85, 0.3, 0.25, 1), outline=False, key="ui_offer_title")),
        ui("Glow", [rect((300, 300), (0, 110)), image((1, 0.85, 0.4, 0.4), 150)]),
        ui("Picture", [rect((260, 260), (0, 110)), image((1, 1, 1, 1), picture=picture)]),
        ui("Text", [rect((680, 100), (0, -95))] + label(size=38, colour=BROWN, outline=False, key=text_key)),
        ui("Price", [rect((300, 80), (0, -195)), image((0.16, 0.11, 0.08, 0.78), 40)], [
            ui("Coin", [rect((60, 60), (-100, 0)), image((1, 1, 1, 1), picture="coin")]),
            ui("Amount", [rect((190, 70), (35, 0))] + label(size=48, colour=GOLD)),
        ]),
        ui("Buy", [rect((340, 110), (0, -300)), image((0.42, 0.7, 0.3, 1), 30), click("Offers", "BuyPacksScript", action)], [
            ui("Label", [rect((0, 0))] + label(size=50, key="ui_buy"))]),
        ui("Close", [rect((100, 100), (350, 350)), image((0.85, 0.3, 0.25, 1), 50), click(path, "PanelScript", "close")], [
            ui("Label", [rect((0, 0))] + label("X", 56))]),
    ], active=False)

offers = ui("Offers", [{"type": "BuyPacksScript", "_panelsToBuy": ["HUD/OfferSkin", "HUD/OfferWaiter"],
                         "_secsToPass": 240, "_valueSkin": 2500, "_valueGarcom": 350,
                         "_priceTexts": ["HUD/OfferSkin/Price/Amount", "HUD/OfferWaiter/Price/Amount"]}])

print(dump({"objects": [calendar, offers], "extend": [{"name": "HUD", "children": [
    offer("OfferSkin", "skin_7", "ui_offer_skin", "buySkin"),
    offer("OfferWaiter", "staff_waiter", "ui_offer_waiter", "buyGarcom")]}]}))
