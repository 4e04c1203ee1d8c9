# Writes data/scenes/restaurant/dining.json, the dining room of the restaurant:
#   python3 assets/scenes/make_dining.py > data/scenes/restaurant/dining.json
import json

def obj(name, pos=None, comps=None, children=None, **kw):
    o = {"name": name}
    o.update({k: v for k, v in kw.items()})
    if pos is not None: o["position"] = pos
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def mesh(model, color=None, **kw):
    c = {"type": "MeshView", "model": model}
    if color: c["color"] = color
    c.update(kw)
    return c

def box(size, trigger=False, center=None):
    c = {"type": "BoxCollider", "size": size}
    if trigger: c["isTrigger"] = True
    if center: c["center"] = center
    return c

FOODS = ["burger", "barbecue", "pizza", "sushi", "dessert", "coffee"]
COUNTER_TINT = [[1.0, 0.55, 0.35, 1], [0.85, 0.35, 0.3, 1], [0.45, 0.75, 0.4, 1],
                [0.4, 0.6, 0.9, 1], [0.95, 0.6, 0.8, 1], [0.6, 0.45, 0.35, 1]]
CUSTOMER_TINT = [[0.9, 0.3, 0.3, 1], [0.3, 0.6, 0.95, 1], [0.35, 0.8, 0.45, 1],
                 [0.95, 0.75, 0.25, 1], [0.7, 0.4, 0.9, 1], [0.95, 0.5, 0.75, 1]]
TABLES = [(-2, 2.5), (3, 2.5), (-7, 2.5), (-2, -3), (3, -3), (-7, -3)]
COUNTER_X = [-1, -3, -5, -7, -9, -11]
KITCHEN_Z = 7.6

objects = []

# Floor: tiles in a warm checker, the walkable rectangle covers the room and the porch outside the door.
tiles = []
floor_centre = (-2, 0)
def tile(x, z, i):
    colour = [1.0, 0.96, 0.88, 1] if i % 2 == 0 else [0.93, 0.83, 0.7, 1]
    return obj("Tile", [x - floor_centre[0], 0, z - floor_centre[1]], [mesh("floor_tile", colour, castShadow=False)], scale=[2, 1, 2])
for ix, x in enumerate(range(-11, 12, 2)):
    for iz, z in enumerate(range(-8, 9, 2)):
        tiles.append(tile(x, z, ix + iz))
for ix, x in enumerate([-15, -13]):
    for iz, z in enumerate([-2, 0, 2]):
        tiles.append(tile(x, z, ix + iz + 1))
# The ground around the building: a wide pavement plane just below the floor, so the camera never
# looks into empty space past the walls.
objects.append(obj("Ground", [0, -0.05, 0], [mesh("plane", [0.72, 0.8, 0.62, 1], castShadow=False)], scale=[90, 1, 90]))
objects.append(obj("Floor", [floor_centre[0], 0, floor_centre[1]],
                   [{"type": "NavFloor", "size": [28, 0, 18], "agentRadius": 0.4, "cellSize": 0.1}], tiles))

# Walls: solid boxes; the front wall and the porch walls stay low so the camera sees over them.
def wall(name, pos, yaw, length, height=1.0):
    return obj(name, pos, [mesh("wall"), box([2, 1, 0.24])], yaw=yaw, scale=[length / 2, height, 1])
objects.append(obj("Walls", None, None, [
    wall("Back", [0, 0, 9], 0, 24.24),
    wall("Front", [0, 0, -9], 0, 24.24, 0.35),
    wall("Right", [12, 0, 0], 90, 18),
    wall("LeftBack", [-12, 0, 4.9], 90, 8.2),
    wall("LeftFront", [-12, 0, -4.9], 90, 8.2),
    wall("PorchBack", [-14, 0, 3], 0, 4, 0.35),
    wall("PorchFront", [-14, 0, -3], 0, 4, 0.35),
    wall("PorchSide", [-16, 0, 0], 90, 6, 0.35),
]))

# The door: its zone spans both sides of the doorway and opens the leaf for the player.
objects.append(obj("Door", [-12, 0, 0], [box([3, 1, 2.4], True), {"type": "OpenDoorScript", "_animDoor": "Door/Leaf"}], [
    obj("Frame", [0, 0, 0], [mesh("door_frame")], yaw=90, scale=[1.4, 1, 1]),
    obj("Leaf", [0, 0, 0.78], [mesh("door"), {"type": "Animator", "controller": "door"}], yaw=90, scale=[1.7, 1, 1]),
]))
objects.append(obj("CustomerSpawn", [-14.5, 0, 0]))
objects.append(obj("CustomerExit", [-13.6, 0, 0]))

# Food counters by food kind; only the first is open from the start, the others are stations to buy.
for kind, x in enumerate(COUNTER_X):
    food = FOODS[kind]
    objects.append(obj(f"Counter{kind}", [x, 0, KITCHEN_Z],
        [box([1.4, 1, 1.2], True, [0, 0, -1.0]), {"type": "GrabFoodItem", "_plateNumber": kind + 1}], [
        obj("Body", [0, 0, 0], [mesh("food_counter", COUNTER_TINT[kind]), box([1.4, 1, 0.8])]),
        obj("Dish", [0, 0.9, 0], [mesh(f"dish_{food}")]),
        obj("Sign", [0, 1.9, 0], [{"type": "PictureDisplay", "picture": f"food_{food}", "size": [0.8, 0.8]}]),
    ], active=(kind == 0)))

objects.append(obj("Bin", [1.5, 0, KITCHEN_Z], [box([1.2, 1, 1.2], True, [0, 0, -0.8]), {"type": "TrashScript"}], [
    obj("Body", [0, 0, 0], [mesh("bin"), box([0.6, 1, 0.6])]),
]))

def sink(name, x, active):
    return obj(name, [x, 0, KITCHEN_Z + 0.1],
        [box([1.6, 1, 1.2], True, [0, 0, -0.95]), {"type": "WashDishesScript", "timeToWash": 2.0, "_barraSlider": f"{name}/Bar/Slider"}], [
        obj("Body", [0, 0, 0], [mesh("sink"), box([1.3, 1, 0.75])]),
        obj("Bar", [0, 2.2, -0.4], [{"type": "Canvas", "worldSpace": True, "unitsPerMeter": 100, "referenceHeight": 1080}], [
            obj("Slider", None, [{"type": "UiRect", "size": [160, 26]},
                                 {"type": "Slider", "minValue": 0, "maxValue": 2.0, "value": 0}], active=False),
        ]),
    ], active=active)
objects.append(sink("Sink", 4.5, True))
objects.append(sink("Sink1", 7.0, False))  # the second sink, opened by the place "pia0"

# Tables: customer slot, service point zone, seat, seated figure, balloon, plates and cash drop box.
for n, (x, z) in enumerate(TABLES):
    t = f"Table{n}"
    plates = [obj("DirtyPlate", [0, 0.81, 0], [mesh("plate_dirty")], active=False)]
    plates += [obj(f"Food{k}", [0, 0.81, 0], [mesh(f"dish_{f}")], active=False) for k, f in enumerate(FOODS)]
    objects.append(obj(t, [x, 0, z], [
        box([3, 1, 3], True),
        {"type": "ClientGeneral", "_clientScript": t,
         "_spriteRendBalao": f"{t}/Balloon", "_spriteRendEmote": f"{t}/Balloon/Mood",
         "_spritesAppear": [f"food_{f}" for f in FOODS],
         "_spritesEmotion": ["mood_0", "mood_1", "mood_2", "mood_3"],
         "_platesAppear": [f"{t}/Plates/DirtyPlate", None] + [f"{t}/Plates/Food{k}" for k in range(6)],
         "prefabsDinDin": ["CashPiece", "CashPieceDouble"], "_prefabMaleta": "Suitcase",
         "size": [0.5, 0, 0.9], "transformSpawnLocation": f"{t}/CashDrop"},
        {"type": "ClientScript", "prefabNPCWalk": f"CustomerWalk{n}", "transformInstantiateNPC": "CustomerSpawn",
         "doorToGo": "CustomerExit", "size": [1.5, 0, 2.0], "_basinPos": f"{t}/Seat",
         "_npcSittingOB": f"{t}/Sitting", "_clientGeneral": t},
    ], [
        obj("Body", [0, 0, 0], [mesh("table"), box([1.3, 1, 1.3])]),
        obj("Chair", [-1.05, 0, 0], [mesh("chair")], yaw=90),
        obj("Seat", [-1.15, 0, 0]),
        obj("Sitting", [-1.05, 0.22, 0], [mesh("customer", CUSTOMER_TINT[n])], yaw=90, active=False),
        obj("Balloon", [-1.05, 2.7, 0], [{"type": "PictureDisplay", "picture": "food_burger", "size": [0.8, 0.8]}], [
            obj("Bubble", [0, 0.05, 0.05], [{"type": "PictureDisplay", "picture": "balloon", "size": [1.4, 1.4]}]),
            obj("Mood", [0.5, -0.45, -0.05], [{"type": "PictureDisplay", "picture": "mood_0", "size": [0.5, 0.5]}]),
        ], active=False),
        obj("Plates", [0, 0, 0], None, plates),
        obj("CashDrop", [1.3, 0.02, 0]),
    ], active=(n == 0)))

# Reserved floor for what opens later: office, rider's window, cash machine, arcade, vending, wardrobe.
def spot(name, pos, size, colour):
    return obj(name, [pos[0], 0.01, pos[1]], [mesh("box", colour, castShadow=False)], scale=[size[0], 0.02, size[1]])
objects.append(obj("Reserved", None, None, [
    spot("OfficeSpot", (10, 1.5), (3, 3), [0.75, 0.85, 1.0, 1]),
    spot("MotoboySpot", (10.3, 6.2), (2.6, 2.6), [1.0, 0.85, 0.6, 1]),
    spot("ATMSpot", (10.8, -2.5), (1.6, 1.6), [0.7, 0.95, 0.75, 1]),
    spot("ArcadeSpot", (10.8, -5.0), (1.6, 1.6), [0.95, 0.75, 0.95, 1]),
    spot("VendingSpot", (10.8, -7.3), (1.6, 1.6), [0.95, 0.9, 0.6, 1]),
    spot("WardrobeSpot", (-10, -7.3), (2.6, 2.2), [0.85, 0.75, 0.95, 1]),
]))
objects.append(obj("Plants", None, None, [
    obj("Plant", [-11.3, 0, -8.3], [mesh("plant")]),
    obj("Plant", [11.3, 0, 8.3], [mesh("plant")]),
    obj("Plant", [-11.3, 0, 1.4], [mesh("plant")]),
    obj("Plant", [-11.3, 0, -1.4], [mesh("plant")]),
]))

templates = []
for n, tint in enumerate(CUSTOMER_TINT):
    templates.append(obj(f"CustomerWalk{n}", None, [
        {"type": "NavAgent", "speed": 2.6, "acceleration": 8, "radius": 0.35, "stoppingDistance": 0},
        {"type": "GetCloseTableClient"},
    ], [obj("Skin", None, [mesh("customer", tint), {"type": "Animator", "controller": "character"}])]))
for name, model, value, label, colour in [("CashPiece", "cash", 5, "CashLabel", [0.45, 1.0, 0.45, 1]),
                                          ("CashPieceDouble", "cash_double", 10, "CashLabelDouble", [1.0, 0.85, 0.2, 1])]:
    templates.append(obj(name, None, [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.35},
        {"type": "GrabMoneyScript", "_dinheiroOB": name, "_amountMoney": value, "_secondsToDisappear": 8,
         "_animatorMoney": f"{name}/Model", "_prefabAmountAppear": label},
    ], [obj("Model", None, [mesh(model), {"type": "Animator", "controller": "cash"}])]))
    templates.append(obj(label, None, [
        {"type": "Canvas", "worldSpace": True, "unitsPerMeter": 100, "referenceHeight": 1080},
        {"type": "AmountAppearScript", "amountTimeDisappear": 1.0},
    ], [obj("Text", None, [{"type": "UiRect", "size": [220, 90]},
                           {"type": "Label", "text": f"+{value}", "fontSize": 72, "color": colour}])]))
templates.append(obj("Suitcase", None, [mesh("suitcase"), {"type": "Lifetime", "seconds": 15}]))

# What the player carries: food plates by plate code, a stack of five dirty plates, the full-stack sign.
hands = [obj(f"Food{k + 1}", [0, 0, 0], [mesh(f"dish_{f}")], active=False) for k, f in enumerate(FOODS)]
hands += [obj(f"Dirty{i}", [0, 0.07 * i, 0], [mesh("plate_dirty")], active=False) for i in range(5)]
extend = [obj("Player", None, [
    {"type": "SurgirPratosScript",
     "platesHoldGO": [None] + [f"Player/Hands/Food{k}" for k in range(1, 7)],
     "dirtyPlates": [f"Player/Hands/Dirty{i}" for i in range(5)],
     "_maxOb": "Player/Max"},
], [
    obj("Hands", [0, 1.0, 0.42], None, hands),
    obj("Max", [0, 2.7, 0], [{"type": "PictureDisplay", "picture": "exclamation", "size": [0.7, 0.7]}], active=False),
])]

# Until the unlockable places exist, this creates their keys with the full prices, so that
# customers order only what the restaurant serves.
PLACE_PRICES = [("mesa0", 50), ("churrasqueira", 150), ("italiana", 400), ("sushi", 800),
                ("sobremesa", 1200), ("coffe", 2000), ("pia0", 600), ("motoboy", 300)]
objects.append(obj("Places", None, [{"type": "PlaceKeys",
                                     "places": [{"name": n, "price": p} for n, p in PLACE_PRICES]}]))

def dump(v, indent=0):
    # Compact: one object per line where it fits, so the file reads as a layout.
    s = json.dumps(v, separators=(", ", ": "))
    if len(s) + indent <= 110 or not isinstance(v, (dict, list)):
        return s
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dump(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + dump(x, indent + 2) for k, x in v.items()) + "\n" + " " * indent + "}"

print(dump({"objects": objects, "templates": templates, "extend": extend}))
