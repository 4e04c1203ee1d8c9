# Writes data/scenes/restaurant/office.json, the office where staff are hired, and its store panel:
#   python3 assets/scenes/make_office.py > data/scenes/restaurant/office.json
# The dishwashers, the waiters, their job queues and the second sink come from the dining room's
# part; the cashier and the courier, who need no queue, are here with the office that hires them.
from scene_parts import TEXT_BODY, TEXT_SMALL, click, dump, image, label, mesh, modal_cover, obj, rect, staff_agent

BROWN = (0.35, 0.2, 0.1, 1)
CREAM = (0.99, 0.94, 0.84, 1)
# The office stands against the front wall between the front tables, off every way the player
# walks with food or plates: turned so that its desk (local +x) backs onto the wall, its board
# turned back toward the camera.
OFFICE_AT = (2.5, -7.0)
OFFICE_YAW = 90
DESK_X = 1.15             # the desk stands against the wall, the zone in front of it
# The products by number: the agent (its name is the stored key), its price (0: hired for an
# advertisement; docs/scene-values.md), the place it needs bought first with the refusal's message
# and picture, and the place whose purchase offers it with that place's name (until then the card
# is greyed out and names it). The second room's staff come last, so the first six keep their
# numbers.
PRODUCTS = [
    ("Dishes1", 0, None, None),
    ("Dishes2", 400, ("pia0", "comprarlavapratoserro", "place_sink"), None),
    ("Waiter1", 150, None, None),
    ("Waiter2", 1000, ("sushi", "comprargarcomerro", "food_sushi"), None),
    ("Cashier1", 900, None, None),
    ("Courier1", 1000, ("motoboy", "comprarentregadorerro", "food_burger"), None),
    ("Waiter3", 2200, None, ("room2", "ui_place_room2")),
    ("Dishes3", 2000, None, ("room2", "ui_place_room2")),
    ("Cashier2", 2000, None, ("room2", "ui_place_room2")),
    ("Dishes4", 3000, None, ("room2", "ui_place_room2")),
]
NAMES = [name for name, *_ in PRODUCTS]

def hire(name, price, needs, offered_with):
    entry = {"agent": name}
    if needs:
        entry.update(zip(("needs", "needsText", "needsPicture"), needs))
    if offered_with:
        entry.update(zip(("offeredWith", "offeredText"), offered_with))
    return entry

# The office in the room: a desk with a screen and a filing cabinet, a name board over it, and the
# exclamation mark that invites the player in until the first visit.
office = obj("Office", [OFFICE_AT[0], 0, OFFICE_AT[1]], [
    {"type": "BoxCollider", "size": [1.6, 1, 2.6], "isTrigger": True, "center": [-0.1, 0, 0]},
    {"type": "EscritorioScript", "_buyProductsPanel": "HUD/Office",
     "_hires": [hire(*p) for p in PRODUCTS],
     "_dishesNPC": NAMES[0:2], "_waiterNPC": NAMES[2:4],  # products 0-3, the first room's pairs
     "_spritesCantDo": [PRODUCTS[n][2][2] for n in (1, 3, 5)],  # their refusals' pictures
     "_precosNPC": [price for _, price, *_ in PRODUCTS],
     "_storeBTN": [f"HUD/Office/{n}" for n in NAMES],
     "_priceTexts": [f"HUD/Office/{n}/Foot/Price" for n in NAMES],
     "_callDishes": "CallWashDishes", "_callGarcom": "CallPlateGarcom", "adsMan": "AdsManager",
     "_panelCantDo": "HUD/Office/CantDo", "_cantDoText": "HUD/Office/CantDo/Text",
     "_cantDoImage": "HUD/Office/CantDo/Picture",
     "_spriteExclamation": "Office/Exclamation"},
], [
    obj("Desk", [DESK_X, 0, 0], [{"type": "BoxCollider", "size": [0.9, 1, 1.9]}], [
        obj("Top", [0, 0.76, 0], [mesh("box", [0.55, 0.36, 0.2, 1])], scale=[0.9, 0.08, 1.9]),
        obj("Front", [-0.38, 0.38, 0], [mesh("box", [0.72, 0.48, 0.28, 1])], scale=[0.08, 0.7, 1.8]),
        obj("Screen", [0.15, 1.08, 0.25], [mesh("box", [0.16, 0.18, 0.22, 1])], scale=[0.06, 0.4, 0.62]),
        obj("Glow", [0.11, 1.08, 0.25], [mesh("box", [0.45, 0.75, 0.95, 1], castShadow=False)], scale=[0.02, 0.32, 0.54]),
        obj("Papers", [-0.05, 0.81, -0.5], [mesh("box", [0.98, 0.97, 0.92, 1])], scale=[0.34, 0.03, 0.26], yaw=12),
    ]),
    obj("Chair", [DESK_X + 0.8, 0, 0.1], [mesh("chair", [0.3, 0.45, 0.75, 1])], yaw=-90),
    obj("Cabinet", [DESK_X + 0.35, 0, -1.3], [{"type": "BoxCollider", "size": [0.6, 1, 0.6]}], [
        obj("Body", [0, 0.6, 0], [mesh("box", [0.55, 0.6, 0.68, 1])], scale=[0.6, 1.2, 0.6]),
        obj("Drawer0", [-0.31, 0.85, 0], [mesh("box", [0.85, 0.85, 0.8, 1])], scale=[0.02, 0.06, 0.3]),
        obj("Drawer1", [-0.31, 0.45, 0], [mesh("box", [0.85, 0.85, 0.8, 1])], scale=[0.02, 0.06, 0.3]),
    ]),
    obj("Board", [DESK_X + 0.6, 2.3, 0], [{"type": "Canvas", "worldSpace": True, "unitsPerMeter": 200, "referenceHeight": 1080}], [
        obj("Panel", None, [rect((420, 110)), image((0.2, 0.32, 0.55, 0.9), 26)], [
            obj("Text", None, [rect((400, 100))] + label(size=52, colour=(1, 0.95, 0.8, 1), key="ui_hire_title")),
        ]),
    ], yaw=90),
    obj("Exclamation", [-0.3, 3.1, 0], [{"type": "PictureDisplay", "picture": "exclamation", "size": [0.9, 0.9]},
                                        {"type": "Animator", "controller": "hint"}], active=False),
], yaw=OFFICE_YAW)

# The cashier walks the room banking cash; the courier waits by the rider's window for his orders.
# Each wears its own colour, so the player tells them from the waiters. Their homes keep off every
# zone and every way food is carried (tests/player/CarryRoutesTest.cpp): the cashier's by the front
# wall between the front tables, left of the office; the courier's by the right wall, above the
# rider's stand, clear of the way from the counters to it.
CASHIERS = [("Cashier1", (-2.5, -6.8)), ("Cashier2", (13.0, 3.8))]
COURIER_HOME = (11.0, 4.4)
COURIER_FOODS = ["burger", "barbecue", "pizza", "sushi", "dessert", "coffee", "ramen", "milkshake"]
# The cashiers run a little faster than the player, so the cash of a full room is banked in time.
cashiers = [staff_agent(name, "NPCCashier", home, "waiter", [
    {"type": "CashierScript", "_basinPos": f"StaffPoints/{name}Home"},
], [], tint=[0.3, 0.7, 0.35, 1], speed=6.0) for name, home in CASHIERS]
courier = staff_agent("Courier1", "NPCCourier", COURIER_HOME, "waiter", [
    {"type": "CourierScript", "_basinPos": "StaffPoints/Courier1Home", "_rider": "MotoboyStand"},
    {"type": "SurgirPratosScript", "platesHoldGO": [None] + [f"Courier1/Hands/Food{k}" for k in range(1, len(COURIER_FOODS) + 1)],
     "dirtyPlates": []},
], [obj(f"Food{k + 1}", [0, 0, 0], [mesh(f"dish_{f}")], active=False)
    for k, f in enumerate(COURIER_FOODS)], tint=[0.95, 0.55, 0.15, 1])
homes = [obj(f"{name}Home", [x, 0, z]) for name, (x, z) in CASHIERS] + [
    obj("Courier1Home", [COURIER_HOME[0], 0, COURIER_HOME[1]])]

# The store panel: a card per product (picture, name, price or the advertisement mark) and a close button;
# the refusal panel opens over it when a hire needs a place that is still for sale.
CARDS = [("Dishes1", "staff_dishwasher", "ui_hire_dishwasher", 1, True),
         ("Dishes2", "staff_dishwasher", "ui_hire_dishwasher", 2, False),
         ("Waiter1", "staff_waiter", "ui_hire_waiter", 1, False),
         ("Waiter2", "staff_waiter", "ui_hire_waiter", 2, False),
         ("Cashier1", "reward_money", "ui_hire_cashier", 1, False),
         ("Courier1", "food_burger", "ui_hire_courier", None, False),
         ("Waiter3", "staff_waiter", "ui_hire_waiter", 3, False),
         ("Dishes3", "staff_dishwasher", "ui_hire_dishwasher", 3, False),
         ("Cashier2", "reward_money", "ui_hire_cashier", 2, False),
         ("Dishes4", "staff_dishwasher", "ui_hire_dishwasher", 4, False)]
# Rows of four, so the window stays narrower than a portrait phone's 1080 units and, in three
# rows, lower than what a landscape screen leaves above the advertisement banner; a last row that
# is not full is centred.
COLUMNS = 4
CARD_W, CARD_H, CARD_GAP = 220, 250, 12
ROWS = (len(CARDS) + COLUMNS - 1) // COLUMNS
TITLE_H = 90
WINDOW_W = COLUMNS * (CARD_W + CARD_GAP) + 44
WINDOW_H = TITLE_H + ROWS * (CARD_H + CARD_GAP) + 28

def card(index, name, picture, name_key, number, ad):
    # The first dishwasher is hired for an advertisement: its mark sits on the picture's corner and
    # its foot says so; the others show the price the office writes at start, as the place signs do.
    # Those of a kind carry their number.
    row, column = divmod(index, COLUMNS)
    in_row = min(COLUMNS, len(CARDS) - row * COLUMNS)
    x = (column - (in_row - 1) / 2) * (CARD_W + CARD_GAP)
    y = WINDOW_H / 2 - TITLE_H - CARD_H / 2 - row * (CARD_H + CARD_GAP)
    top = CARD_H / 2
    foot = [obj("Price", None, [rect((CARD_W - 24, 64))] + label(size=TEXT_SMALL, colour=(1, 0.95, 0.75, 1)))]
    children = [
        obj("Picture", None, [rect((96, 96), (0, top - 58)), image((1, 1, 1, 1), picture=picture)]),
        obj("Name", None, [rect((CARD_W - 16, 70), (0, -6))] + label(size=TEXT_SMALL, key=name_key)),
        obj("Foot", None, [rect((CARD_W - 24, 70), (0, 41 - top)), image((0.55, 0.25, 0.12, 0.85), 22)], foot),
    ]
    if number:
        children.append(obj("Number", None, [rect((48, 48), (CARD_W / 2 - 32, top - 32)), image((1, 1, 1, 0.9), 24)], [
            obj("Text", None, [rect((48, 48))] + label(str(number), TEXT_SMALL, BROWN, outline=False))]))
    if ad:
        children.append(obj("AdMark", None, [rect((56, 56), (-CARD_W / 2 + 36, top - 34)), image((1, 1, 1, 1), picture="ad_mark")]))
    return obj(name, None, [rect((CARD_W, CARD_H), (x, y)), image((0.93, 0.55, 0.3, 1), 30),
                            click("Office", "EscritorioScript", f"buyProduct {index}")], children)

cant_do = obj("CantDo", None, [rect((0, 0)), image((0, 0, 0, 0.45)),
                               {"type": "PanelScript", "_panel": "HUD/Office/CantDo"}], [
    obj("Window", None, [rect((900, 560)), image(CREAM, 40)]),
    obj("Picture", None, [rect((200, 200), (0, 130)), image((1, 1, 1, 1), picture="place_sink")]),
    obj("Text", None, [rect((820, 150), (0, -50))] + label(size=40, colour=BROWN, outline=False)),
    obj("Close", None, [rect((360, 110), (0, -195)), image((0.45, 0.3, 0.2, 1), 28),
                        click("HUD/Office/CantDo", "PanelScript", "close")], [
        obj("Label", None, [rect((0, 0))] + label(size=46, key="ui_ok"))]),
], active=False)

panel = obj("Office", None, modal_cover(0.5), [
    obj("Window", None, [rect((WINDOW_W, WINDOW_H)), image(CREAM, 40)]),
    obj("Title", None, [rect((WINDOW_W - 160, 80), (0, WINDOW_H / 2 - TITLE_H / 2 - 2))] + label(size=52, colour=BROWN, outline=False, key="ui_hire_title")),
] + [card(i, *c) for i, c in enumerate(CARDS)] + [
    obj("Close", None, [rect((100, 100), (WINDOW_W / 2 - 50, WINDOW_H / 2 - 50)), image((0.85, 0.3, 0.25, 1), 50),
                        click("Office", "EscritorioScript", "getOutStore")], [
        obj("Label", None, [rect((0, 0))] + label("X", 56))]),
    cant_do,
], active=False)

print(dump({"objects": [office] + cashiers + [courier],
            "extend": [{"name": "HUD", "children": [panel]}, {"name": "StaffPoints", "children": homes}]}))
