# Writes data/scenes/restaurant/rewards.json: the coin machines, the cash machine, the suitcase
# panel and the reminder, with their HUD panels:
#   python3 assets/scenes/make_rewards.py > data/scenes/restaurant/rewards.json
# The machines stand on the floor spots the dining room reserves by the right wall (x = 12).
from scene_parts import click, dump, image, label, mesh, modal_cover, obj, rect

BROWN = (0.35, 0.2, 0.1, 1)
CREAM = (0.99, 0.94, 0.84, 1)
GREEN = (0.3, 0.68, 0.35, 1)
GREY = (0.45, 0.3, 0.2, 1)
ZONE_X = 10.2      # where each machine's zone is centred, in front of its body
ZONE_DEPTH = 1.6   # how far the zone reaches out into the room
BODY_DX = 1.1      # the body stands this far behind the zone's middle, against the wall
ATM_AMOUNT = 150

# --- The room -------------------------------------------------------------------------------

def machine(name, z, zone_width, model, colour, body_width, reward_component, icon=True):
    # A zone the player walks into, marked by a plate on the floor in the machine's colour, the
    # solid body against the wall (its model turned to face the room, its collider not) and, for
    # coin machines, the money icon that floats over a full one.
    children = [obj("Zone", [0, 0.01, 0], [mesh("zone_plate", colour, castShadow=False)], scale=[ZONE_DEPTH, 1, zone_width]),
                obj("Body", [BODY_DX, 0, 0], [{"type": "BoxCollider", "size": [0.7, 1, body_width]}],
                    [obj("Model", None, [mesh(model, colour)], yaw=-90)])]
    if icon:
        children.append(obj("Full", [BODY_DX - 0.2, 2.5, 0], [
            {"type": "PictureDisplay", "picture": "reward_money", "size": [0.8, 0.8]},
            {"type": "Animator", "controller": "hint"}], active=False))
    return obj(name, [ZONE_X, 0, z], [
        {"type": "BoxCollider", "size": [ZONE_DEPTH, 1, zone_width], "isTrigger": True}, reward_component], children)

MACHINE_PANEL = "HUD/MiniGame"
HELP_PANEL = f"{MACHINE_PANEL}/Help"

def coin_machine(name, z, zone_width, game, capacity, picture, model, colour, body_width):
    return machine(name, z, zone_width, model, colour, body_width, {
        "type": "MiniGamesScript", "_maxMoneyHold": capacity, "_moneyHoldingNow": 0, "nameOfGame": game,
        "_getRewardBTN": f"{MACHINE_PANEL}/Reward", "_voltarBTN": f"{MACHINE_PANEL}/Back",
        "_amountOfMoneyText": f"{MACHINE_PANEL}/Amount", "_rewardOB": MACHINE_PANEL, "_adsMan": "AdsManager",
        "_sliderOB": f"{MACHINE_PANEL}/Bar", "_acumulandoText": f"{MACHINE_PANEL}/Status",
        "_titleText": f"{MACHINE_PANEL}/Title", "_spriteMoney": f"{name}/Full",
        "_imageMiniGame": f"{MACHINE_PANEL}/Picture", "_spriteMini": picture,
        "_panelCantDo": HELP_PANEL, "_panelCantDoImage": f"{HELP_PANEL}/Picture",
        "_panelCantDoSprite": picture, "_cantDoText": f"{HELP_PANEL}/Text", "secondsPassedTurnOff": 0})

objects = [
    # Zones sit at least a player's width apart, so walking into one never touches another.
    coin_machine("Arcade0", -5.0, 1.4, "Fliperama", 300, "reward_arcade", "arcade_cabinet", [0.45, 0.28, 0.75, 1], 0.62),
    coin_machine("Arcade1", -0.85, 0.9, "Fliperama1", 300, "reward_arcade", "arcade_cabinet", [0.2, 0.5, 0.8, 1], 0.62),
    coin_machine("MaquinaVendas", -7.3, 1.4, "MaquinaVendas", 500, "reward_vending", "vending_machine", [0.85, 0.2, 0.2, 1], 0.9),
    machine("ATM", -2.6, 1.2, "cash_machine", [0.2, 0.68, 0.4, 1], 0.75, {
        "type": "CaixaEletronicoScript", "_monetizationOB": "HUD/ATM", "_quantiaDinheiroADReward": ATM_AMOUNT,
        "_hourToReset": 6, "_getRewardBTN": "HUD/ATM/Reward", "_adsMan": "AdsManager"}, icon=False),
    # The one owner of the suitcase panel, found by its tag by every suitcase touched.
    # A suitcase is worth 60-90 s of the room's income, at least 50 (docs/scene-values.md).
    obj("MonetizationManager", None, [{"type": "OpenSuitcaseScript", "_amountOfMoney": 100, "_secondsOfIncomeMin": 60,
                                       "_secondsOfIncomeMax": 90, "_minimumAmount": 50, "_secondsPerVisit": 40,
                                       "_pieceValue": 5, "_panelOB": "HUD/Suitcase",
                                       "_adsMan": "AdsManager", "_amountMoneyText": "HUD/Suitcase/Amount/Text"}],
        tag="MonetizationManager"),
    obj("Reminder", None, [{"type": "MobileNotificationManager"}]),
]

# --- The panels -----------------------------------------------------------------------------
# Each is a window of at most 900 units wide, so it fits the 1080 units of a portrait phone.

def button(name, offset, colour, key, action=None, ad=False, size=(340, 110)):
    comps = [rect(size, offset), image(colour, 28)]
    comps.append(click(*action) if action else {"type": "Button"})
    children = [obj("Label", None, [rect((size[0] - 20, size[1]), (34 if ad else 0, 0))] + label(size=42, key=key))]
    if ad:
        children.append(obj("AdMark", None, [rect((64, 64), (-size[0] / 2 + 50, 0)), image((1, 1, 1, 1), picture="ad_mark")]))
    return obj(name, None, comps, children)

def amount(name, offset, text=""):
    return obj(name, None, [rect((300, 80), offset)], [
        obj("Coin", None, [rect((64, 64), (-90, 0)), image((1, 1, 1, 1), picture="coin")]),
        obj("Text", None, [rect((200, 80), (40, 0))] + label(text, 60, (1, 0.85, 0.2, 1)))])

def window(name, height, children, **kw):
    return obj(name, None, modal_cover(0.5),
               [obj("Window", None, [rect((900, height)), image(CREAM, 40)])] + children, active=False, **kw)

help_panel = obj("Help", None, [rect((0, 0)), image((0, 0, 0, 0.45)), {"type": "PanelScript", "_panel": HELP_PANEL}], [
    obj("Window", None, [rect((860, 560)), image(CREAM, 40)]),
    obj("Picture", None, [rect((190, 190), (0, 140)), image((1, 1, 1, 1), picture="reward_arcade")]),
    obj("Text", None, [rect((800, 170), (0, -45))] + label(size=36, colour=BROWN, outline=False)),
    button("Close", (0, -200), GREY, "ui_ok", (HELP_PANEL, "PanelScript", "close")),
], active=False)

# The machines' shared panel: the buttons carry no bindings, the machine touched last adds its own.
machine_panel = window("MiniGame", 660, [
    obj("Title", None, [rect((820, 80), (0, 260))] + label(size=56, colour=BROWN, outline=False)),
    obj("Picture", None, [rect((200, 200), (-250, 80)), image((1, 1, 1, 1), picture="reward_arcade")]),
    obj("Status", None, [rect((480, 70), (120, 140))] + label(size=40, colour=BROWN, outline=False)),
    obj("Bar", None, [rect((460, 44), (120, 70)), {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0,
                                                    "fillColor": [1.0, 0.78, 0.25, 1]}]),
    obj("Amount", None, [rect((460, 70), (120, 0))] + label(size=48, colour=BROWN, outline=False)),
    button("Reward", (-190, -200), GREEN, "ui_watch_ad", ad=True),
    button("Back", (190, -200), GREY, "ui_back"),
    help_panel,
])

atm_panel = window("ATM", 600, [
    obj("Title", None, [rect((820, 80), (0, 230))] + label(size=56, colour=BROWN, outline=False, key="ui_atm_title")),
    obj("Text", None, [rect((800, 110), (0, 120))] + label(size=38, colour=BROWN, outline=False, key="ui_atm_text")),
    amount("Amount", (0, 0), str(ATM_AMOUNT)),
    button("Reward", (-190, -190), GREEN, "ui_watch_ad", ("ATM", "CaixaEletronicoScript", "getRewardBTN"), ad=True),
    button("Back", (190, -190), GREY, "ui_back", ("ATM", "CaixaEletronicoScript", "getOutMonetization")),
])

suitcase_panel = window("Suitcase", 640, [
    obj("Title", None, [rect((820, 80), (0, 250))] + label(size=56, colour=BROWN, outline=False, key="ui_suitcase_title")),
    obj("Picture", None, [rect((200, 200), (0, 105)), image((1, 1, 1, 1), picture="reward_suitcase")]),
    amount("Amount", (0, -25)),
    obj("Text", None, [rect((800, 90), (0, -105))] + label(size=34, colour=BROWN, outline=False, key="ui_suitcase_text")),
    button("Watch", (-190, -220), GREEN, "ui_watch_ad", ("MonetizationManager", "OpenSuitcaseScript", "clickBtnSeeAd"), ad=True),
    button("Back", (190, -220), GREY, "ui_back", ("MonetizationManager", "OpenSuitcaseScript", "clickGetOut")),
])

print(dump({"objects": objects, "extend": [{"name": "HUD", "children": [machine_panel, atm_panel, suitcase_panel]}]},
           ensure_ascii=False))
