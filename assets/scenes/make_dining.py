# Writes data/scenes/restaurant/dining.json, the dining room of the restaurant:
#   python3 assets/scenes/make_dining.py > data/scenes/restaurant/dining.json
from scene_parts import SIGN_TEXT, dump, mesh, obj

def box(size, trigger=False, center=None):
    c = {"type": "BoxCollider", "size": size}
    if trigger: c["isTrigger"] = True
    if center: c["center"] = center
    return c

# Food kinds: the first room's six, then the second room's two (kinds 6 and 7).
FOODS = ["burger", "barbecue", "pizza", "sushi", "dessert", "coffee", "ramen", "milkshake"]
FIRST_ROOM_FOODS = 6
COUNTER_TINT = [[1.0, 0.55, 0.35, 1], [0.85, 0.35, 0.3, 1], [0.45, 0.75, 0.4, 1],
                [0.4, 0.6, 0.9, 1], [0.95, 0.6, 0.8, 1], [0.6, 0.45, 0.35, 1],
                [0.95, 0.8, 0.35, 1], [0.55, 0.85, 0.9, 1]]
CUSTOMER_TINT = [[0.9, 0.3, 0.3, 1], [0.3, 0.6, 0.95, 1], [0.35, 0.8, 0.45, 1],
                 [0.95, 0.75, 0.25, 1], [0.7, 0.4, 0.9, 1], [0.95, 0.5, 0.75, 1]]
# The kitchen line along the back wall: the bin and the sinks at its left end, the food counters
# spread over the middle and right, straight behind the tables, so the ways food is carried (from
# each counter to each table and to the rider's window on the right wall) leave the line at once,
# pass no other counter and never the bin (tests/player/CarryRoutesTest.cpp walks them).
TABLES = [(0, 2.5), (5, 2.5), (-5, 2.5), (0, -3), (5, -3), (-5, -3)]
COUNTER_X = [0, 2.4, -2.4, 4.8, -4.8, 7.2]
SINK_X = [-7.2, -9.9]     # the first sink, and the second opened by the place "pia0"
BIN_X = -11.5
KITCHEN_Z = 7.6
# Each table's second seat, an upgrade: the table's place key ("mesa" for the first, open from the
# start) and "_seat2".
SEAT_KEYS = ["mesa_seat2"] + [f"mesa{n}_seat2" for n in range(5)]

# The second dining room, opened by the place "room2" once every place of the first room is
# bought: beside the first behind its right wall (x 12 to 26, z 3 to 16), reached through a doorway
# in that wall (z 5 to 7.4), with its own customers' door and porch on its right, four tables and
# the two stations of its foods (kinds 6 and 7) along its back wall. Its front stays clear of the
# rider, who waits and rides off along the first room's right wall below it.
ROOM2_TABLES = [(16.5, 4.8), (22, 4.8), (16.5, 9.8), (22, 9.8)]
ROOM2_TABLE_NAMES = [f"Room2/Table{n}" for n in range(len(ROOM2_TABLES))]
ROOM2_COUNTER_X = {6: 16.5, 7: 22}
ROOM2_COUNTERS = [f"Room2/Counter{kind}" for kind in ROOM2_COUNTER_X]
ROOM2_KITCHEN_Z = 14.6
ROOM2_SINK_X = 13.6
ROOM2_DOOR_Z = 7.3
DOORWAY_Z = 6.2

objects = []

# Floor: tiles in a warm checker, the walkable rectangle covers the room and the porch outside the door.
# The model floor_dining draws the tiles and their grout per pixel on one flat piece: a software
# rasteriser pays for every edge of a small primitive, and 114 tiles with their grout strips
# cost it several times the pixels they cover.
floor_centre = (-2, 0)
tiles = [obj("Tiles", None, [mesh("floor_dining", castShadow=False)])]
# The ground around the building: a wide pavement 90 m square just below the floor, so the camera
# never looks into empty space past the walls. It leaves out what the tiles cover (the room and
# the porch), where a software rasteriser would depth-test every pixel of it for nothing.
def ground(name, x0, x1, z0, z1):
    return obj(name, [(x0 + x1) / 2, 0, (z0 + z1) / 2], [mesh("plane", [0.72, 0.8, 0.62, 1], castShadow=False)], scale=[x1 - x0, 1, z1 - z0])
objects.append(obj("Ground", [0, -0.05, 0], None, [
    ground("Back", -45, 45, 9, 45), ground("Front", -45, 45, -45, -9),
    ground("Right", 12, 45, -9, 9), ground("Left", -45, -16, -9, 9),
    ground("PorchBack", -16, -12, 3, 9), ground("PorchFront", -16, -12, -9, -3),
]))
objects.append(obj("Floor", [floor_centre[0], 0, floor_centre[1]],
                   [{"type": "NavFloor", "size": [28, 0, 18], "agentRadius": 0.4, "cellSize": 0.1}], tiles))

# Walls: solid boxes; the front wall and the porch walls stay low so the camera sees over them.
def wall(name, pos, yaw, length, height=1.0):
    return obj(name, pos, [mesh("wall"), box([2, 1, 0.24])], yaw=yaw, scale=[length / 2, height, 1])
objects.append(obj("Walls", None, None, [
    wall("Back", [0, 0, 9], 0, 24.24),
    wall("Front", [0, 0, -9], 0, 24.24, 0.35),
    wall("Right", [12, 0, -2], 90, 14),
    wall("RightBack", [12, 0, 8.2], 90, 1.6),
    # The doorway to the second room: a wall section the place "room2" takes away. The navmesh
    # carves it out only while it is shown, so the staff walk through once it is gone.
    obj("RightDoorway", [12, 0, 6.2], [mesh("wall"), dict(box([2, 1, 0.24]), navObstacle=False)], yaw=90,
        scale=[2.4 / 2, 1.0, 1]),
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
def counter(kind, x, z, active):
    food = FOODS[kind]
    return obj(f"Counter{kind}", [x, 0, z],
        [box([1.4, 1, 1.2], True, [0, 0, -1.0]), {"type": "GrabFoodItem", "_plateNumber": kind + 1}], [
        obj("Body", [0, 0, 0], [mesh("food_counter", COUNTER_TINT[kind]), box([1.4, 1, 0.8])]),
        obj("Dish", [0, 0.9, 0], [mesh(f"dish_{food}")]),
        obj("Sign", [0, 1.9, 0], [{"type": "PictureDisplay", "picture": f"food_{food}", "size": [0.8, 0.8]}]),
    ], active=active)
for kind, x in enumerate(COUNTER_X):
    objects.append(counter(kind, x, KITCHEN_Z, kind == 0))

objects.append(obj("Bin", [BIN_X, 0, KITCHEN_Z], [box([1.2, 1, 1.2], True, [0, 0, -0.8]), {"type": "TrashScript"}], [
    obj("Body", [0, 0, 0], [mesh("bin"), box([0.6, 1, 0.6])]),
]))

# A sink's zone is wide enough for a dishwasher at each side (its wash points) with the player
# stepping in between them. The zones of the two sinks, the second sink's sign and the counters
# keep a body's width apart, so standing at one never touches another.
def sink(name, x, active, z=KITCHEN_Z, path=None):
    return obj(name, [x, 0, z + 0.1],
        [box([2.0, 1, 1.2], True, [0, 0, -0.95]), {"type": "WashDishesScript", "timeToWash": 2.0, "_barraSlider": f"{path or name}/Bar/Slider"}], [
        obj("Body", [0, 0, 0], [mesh("sink"), box([1.3, 1, 0.75])]),
        obj("WashPoint", [-0.65, 0, -0.9]),  # where the dishwashers stand to wash, inside the zone
        obj("WashPoint1", [0.65, 0, -0.9]),
        obj("Bar", [0, 2.2, -0.4], [{"type": "Canvas", "worldSpace": True, "unitsPerMeter": 100, "referenceHeight": 1080}], [
            obj("Slider", None, [{"type": "UiRect", "size": [160, 26]},
                                 {"type": "Slider", "minValue": 0, "maxValue": 2.0, "value": 0}], active=False),
        ]),
    ], active=active)
objects.append(sink("Sink", SINK_X[0], True))
objects.append(sink("Sink1", SINK_X[1], False))  # the second sink, opened by the place "pia0"

# Tables: customer slot, service point zone, seat, seated figure, balloon, plates and cash drop box.
# A table object stands at its service point, on the kitchen side of the table inside its zone: the
# point waiters and dishwashers walk to (a dishwasher turns to the sink within 1 of it). The zone
# and the furniture keep their places around the table's middle.
SERVICE_SIDE = 1.1
def around_middle(children):
    for child in children:
        child["position"][2] -= SERVICE_SIDE
    return children
def table(name, path, x, z, tint, spawn, exit_point, menu=None, seat_key=None, active=False):
    """A table at (x, z) whose customers come in at `spawn` and leave by `exit_point`; `menu` lists
    the food kinds it serves (none: the first room's); `seat_key` is the upgrade that opens its
    second seat, if it has one."""
    plates = [obj("DirtyPlate", [0, 0.81, 0], [mesh("plate_dirty")], active=False)]
    plates += [obj(f"Food{k}", [0, 0.81, 0], [mesh(f"dish_{f}")], active=False) for k, f in enumerate(FOODS)]
    service = {"type": "ClientGeneral", "_clientScript": path, "_callFood": "CallPlateGarcom", "_callDishes": "CallWashDishes",
         "_spriteRendBalao": f"{path}/Balloon", "_spriteRendEmote": f"{path}/Balloon/Mood",
         "_spritesAppear": [f"food_{f}" for f in FOODS],
         "_spritesEmotion": ["mood_0", "mood_1", "mood_2", "mood_3"],
         "_platesAppear": [f"{path}/Plates/DirtyPlate", None] + [f"{path}/Plates/Food{k}" for k in range(len(FOODS))],
         "prefabsDinDin": ["CashPiece", "CashPieceDouble"], "_prefabMaleta": "Suitcase",
         "size": [0.5, 0, 0.9], "transformSpawnLocation": f"{path}/CashDrop"}
    if menu: service["_menu"] = menu
    customers = {"type": "ClientScript", "prefabNPCWalk": f"CustomerWalk{tint}", "transformInstantiateNPC": spawn,
                 "doorToGo": exit_point, "size": [1.5, 0, 2.0], "_basinPos": f"{path}/Seat",
                 "_npcSittingOB": f"{path}/Sitting", "_clientGeneral": path}
    furniture = [
        obj("Body", [0, 0, 0], [mesh("table"), box([1.3, 1, 1.3])]),
        obj("Chair", [-1.05, 0, 0], [mesh("chair")], yaw=90),
        obj("Seat", [-1.15, 0, 0]),
        obj("Sitting", [-1.05, 0.22, 0], [mesh("customer", CUSTOMER_TINT[tint])], yaw=90, active=False),
    ]
    if seat_key:
        customers.update({"_secondSeatPlace": seat_key, "_npcGuestOB": f"{path}/Guest"})
        # The second seat, on the table's front side: its chair opens with the upgrade, its guest
        # sits there while a party of two visits.
        furniture += [
            obj("Chair2", [0, 0, -1.05], [mesh("chair"), {"type": "Animator", "controller": "pop"}], active=False),
            obj("Guest", [0, 0.22, -1.05], [mesh("customer", CUSTOMER_TINT[(tint + 3) % len(CUSTOMER_TINT)])], active=False),
        ]
    furniture += [
        obj("Balloon", [-1.05, 2.7, 0], [{"type": "PictureDisplay", "picture": "food_burger", "size": [0.8, 0.8]}], [
            obj("Bubble", [0, 0.05, 0.05], [{"type": "PictureDisplay", "picture": "balloon", "size": [1.4, 1.4]}]),
            obj("Mood", [0.5, -0.45, -0.05], [{"type": "PictureDisplay", "picture": "mood_0", "size": [0.5, 0.5]}]),
        ], active=False),
        obj("Plates", [0, 0, 0], None, plates),
        obj("CashDrop", [1.3, 0.02, 0]),
    ]
    return obj(name, [x, 0, z + SERVICE_SIDE], [box([3, 1, 3], True, [0, 0, -SERVICE_SIDE]), service, customers],
               around_middle(furniture), active=active)
for n, (x, z) in enumerate(TABLES):
    objects.append(table(f"Table{n}", f"Table{n}", x, z, n, "CustomerSpawn", "CustomerExit", seat_key=SEAT_KEYS[n],
                         active=(n == 0)))

# Staff: the two job queues, and the waiters and dishwashers the office hires (hidden until then).
# Waiters wait at their home points, clear of the counters' zones; dishwashers wash at the first sink,
# or at the second room's when it is nearer.
objects.append(obj("CallPlateGarcom", None, [
    {"type": "CallPlateGarcom", "CliScript": [f"Table{n}" for n in range(len(TABLES))] + ROOM2_TABLE_NAMES,
     "CounterTransform": [f"Counter{kind}" for kind in range(FIRST_ROOM_FOODS)] + ROOM2_COUNTERS}]))
objects.append(obj("CallWashDishes", None, [
    {"type": "CallWashDishes", "CliScript": [f"Table{n}" for n in range(len(TABLES))] + ROOM2_TABLE_NAMES}]))
# The waiters by name with their homes, and the dishwashers with where they stand when hired,
# their own wash point and their points at the other sinks (the nearest shown is used). The
# first two of each work from the first room; the third (offered once "room2" is bought, see
# make_office.py) from the second, its waiter between that room's counters and back tables, its
# dishwasher at that room's sink (or the first room's second sink when nearer).
WAITERS = [("Waiter1", (3.6, 5.0)), ("Waiter2", (-3.6, 5.0)), ("Waiter3", (19.25, 12.4))]
DISHWASHERS = [
    ("Dishes1", (SINK_X[0] - 0.9, 5.4), "Sink/WashPoint", ["Room2/Sink2/WashPoint"]),
    ("Dishes2", (SINK_X[0] + 0.9, 5.4), "Sink/WashPoint1", ["Room2/Sink2/WashPoint1"]),
    ("Dishes3", (ROOM2_SINK_X + 0.9, ROOM2_KITCHEN_Z - 2.2), "Room2/Sink2/WashPoint1", ["Sink1/WashPoint1"]),
    ("Dishes4", (ROOM2_SINK_X - 0.6, ROOM2_KITCHEN_Z - 3.1), "Room2/Sink2/WashPoint", ["Sink1/WashPoint"]),
]
objects.append(obj("StaffPoints", None, None,
                   [obj(f"{name}Home", [x, 0, z]) for name, (x, z) in WAITERS]))
# A hired agent pops in where it stands (the "pop" on its object); its model walks with its own animator.
# Waiters and dishwashers walk a little faster than the player, as the cashier does: at 4, a full
# room left to its staff earned under half of what it earns with the player at work, and the
# second room's longer walks asked for more than the player's 5.
STAFF_SPEED = 6.0
def agent(name, tag, at, model, behaviour, hands):
    return obj(name, [at[0], 0, at[1]], [
        {"type": "NavAgent", "speed": STAFF_SPEED, "acceleration": 10, "radius": 0.35, "stoppingDistance": 0},
        {"type": "Animator", "controller": "pop"},
        {"type": "CapsuleCollider", "isTrigger": True, "moving": True, "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
    ] + behaviour, [
        obj("Skin", None, [mesh(model), {"type": "Animator", "controller": "character"}]),
        obj("Hands", [0, 1.0, 0.42], None, hands),
    ], tag=tag, active=False)
for name, home in WAITERS:
    food = [obj(f"Food{k + 1}", [0, 0, 0], [mesh(f"dish_{f}")], active=False) for k, f in enumerate(FOODS)]
    objects.append(agent(name, "NPCWaiter", home, "waiter", [
        {"type": "WaiterScript", "_basinPos": f"StaffPoints/{name}Home"},
        {"type": "SurgirPratosScript", "platesHoldGO": [None] + [f"{name}/Hands/Food{k}" for k in range(1, len(FOODS) + 1)],
         "dirtyPlates": []},
    ], food))
for name, at, point, others in DISHWASHERS:
    objects.append(agent(name, "NPCDishes", at, "dishwasher", [
        {"type": "NPCWashDishes", "_basinPos": point, "_otherBasinPos": others},
        {"type": "HoldingDirtyPlateNPC", "_dirtyPlateOB": f"{name}/Hands/DirtyPlate"},
    ], [obj("DirtyPlate", [0, 0, 0], [mesh("plate_dirty")], active=False)]))

# Reserved floor for what opens later: office, rider's window, cash machine, arcade, vending, wardrobe.
def spot(name, pos, size, colour):
    return obj(name, [pos[0], 0.01, pos[1]], [mesh("box", colour, castShadow=False)], scale=[size[0], 0.02, size[1]])
objects.append(obj("Reserved", None, None, [
    spot("OfficeSpot", (2.5, -7.4), (3, 2.6), [0.75, 0.85, 1.0, 1]),
    spot("MotoboySpot", (10.3, 1.6), (2.6, 2.6), [1.0, 0.85, 0.6, 1]),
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
templates.append(obj("PayCoin", None, [mesh("cash", castShadow=False), {"type": "Lifetime", "seconds": 1}], scale=0.9))
templates.append(obj("Suitcase", None, [mesh("suitcase"), {"type": "SphereCollider", "isTrigger": True, "radius": 0.45},
                                        {"type": "MoneySuitcaseScript", "_amountOfTime": 15}]))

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

# The delivery rider's stand, opened by the place "motoboy": the hand-over zone inside the right
# wall, the window in the wall, the rider on his scooter outside it with his order balloons and
# trip bar, and the drop point of his pay inside the room.
RIDER_AT = (10.6, 1.6)
rider_parts = [
    obj("Scooter", [0, 0.35, 0], [mesh("box", [0.85, 0.2, 0.2, 1])], scale=[0.45, 0.35, 1.3]),
    obj("WheelFront", [0, 0.22, 0.6], [mesh("cylinder", [0.15, 0.15, 0.15, 1])], rotation=[0, 0, 90], scale=[0.44, 0.12, 0.44]),
    obj("WheelBack", [0, 0.22, -0.6], [mesh("cylinder", [0.15, 0.15, 0.15, 1])], rotation=[0, 0, 90], scale=[0.44, 0.12, 0.44]),
    obj("Box", [0, 0.85, -0.45], [mesh("box", [0.95, 0.75, 0.25, 1])], scale=[0.55, 0.5, 0.5]),
    obj("Driver", [0, 0.35, 0.1], [mesh("waiter", [0.3, 0.5, 0.9, 1])], scale=0.85),
]
balloons = [obj(f"Balloon{i}", [-0.3, 2.7, -1.35 + 0.9 * i], [{"type": "PictureDisplay", "picture": "food_burger", "size": [0.7, 0.7]}],
                active=False) for i in range(4)]
objects.append(obj("MotoboyStand", [RIDER_AT[0], 0, RIDER_AT[1]], [
    box([2.2, 1, 2.2], True),
    {"type": "MotoboyScript", "_spriteRendBalao": [f"MotoboyStand/Balloons/Balloon{i}" for i in range(4)],
     "_spritesBaloes": [f"food_{f}" for f in FOODS], "_prefabsDinDin": ["CashPiece", "CashPieceDouble"],
     "_motoboySlider": "MotoboyStand/Bar/Slider", "_motoboyAnimator": "MotoboyStand/Rider",
     "_motoboyWindow": "MotoboyStand/Window/Shutter", "size": [2.0, 0, 1.6],
     "transformSpawnLocation": "MotoboyStand/Drop", "_foodChosen": [12, 12, 12, 12]},
], [
    obj("Counter", [0.8, 0, 0], [mesh("food_counter", [0.95, 0.7, 0.3, 1]), box([1.4, 1, 0.8])], yaw=90, scale=[1, 1, 1]),
    obj("Window", [1.4, 0, 0], None, [
        obj("Frame", [0, 1.55, 0], [mesh("box", [0.55, 0.35, 0.2, 1], castShadow=False)], scale=[0.3, 0.08, 1.4]),
        obj("Shutter", [0, 1.2, 0], [mesh("box", [0.75, 0.75, 0.8, 1]), {"type": "Animator", "controller": "window"}],
            scale=[0.12, 0.6, 1.3]),
    ]),
    obj("Rider", [2.6, 0, 0], [{"type": "Animator", "controller": "rider"}], rider_parts),
    obj("Balloons", [2.6, 0, 0], None, balloons),
    obj("Bar", [1.0, 2.5, 0], [{"type": "Canvas", "worldSpace": True, "unitsPerMeter": 100, "referenceHeight": 1080}], [
        obj("Slider", None, [{"type": "UiRect", "size": [180, 24]},
                             {"type": "Slider", "minValue": 0, "maxValue": 60, "value": 0, "fillColor": [0.35, 0.6, 1.0, 1]}]),
    ]),
    obj("Drop", [-1.4, 0.02, -1.6]),
], active=False))

# The second room's building, hidden until "room2" is bought: floor, walls, the customers' door
# and porch on its right, the doorway's frame, its tables (the first opens with the room) and its
# two stations (places of their own).
def room2_floor():
    tiles, middle = [], (21, 9.75)
    def tile(x, z, i, depth=2):
        colour = [0.97, 0.93, 1.0, 1] if i % 2 == 0 else [0.86, 0.8, 0.93, 1]
        return obj("Tile", [x - middle[0], 0, z - middle[1]], [mesh("floor_tile", colour, castShadow=False)],
                   scale=[2, 1, depth])
    for ix, x in enumerate(range(13, 26, 2)):
        for iz, z in enumerate(range(4, 15, 2)):
            tiles.append(tile(x, z, ix + iz))
        tiles.append(tile(x, 15.5, ix + 6, depth=1))
    for ix, x in enumerate([27, 29]):
        for iz, z in enumerate([ROOM2_DOOR_Z - 2, ROOM2_DOOR_Z, ROOM2_DOOR_Z + 2]):
            tiles.append(tile(x, z, ix + iz + 1))
    return obj("Floor", [middle[0], 0, middle[1]],
               [{"type": "NavFloor", "size": [19, 0, 13.5], "agentRadius": 0.4, "cellSize": 0.1}], tiles)
door_gap = 2.4
objects.append(obj("Room2", None, None, [
    room2_floor(),
    obj("Walls", None, None, [
        wall("Back", [19, 0, 16], 0, 14.24),
        wall("Front", [19, 0, 3], 0, 14.24, 0.35),
        wall("Left", [12, 0, 12.5], 90, 7),
        wall("RightFront", [26, 0, (3 + ROOM2_DOOR_Z - door_gap / 2) / 2], 90, ROOM2_DOOR_Z - door_gap / 2 - 3),
        wall("RightBack", [26, 0, (16 + ROOM2_DOOR_Z + door_gap / 2) / 2], 90, 16 - ROOM2_DOOR_Z - door_gap / 2),
        wall("PorchBack", [28, 0, ROOM2_DOOR_Z + 3], 0, 4, 0.35),
        wall("PorchFront", [28, 0, ROOM2_DOOR_Z - 3], 0, 4, 0.35),
        wall("PorchSide", [30, 0, ROOM2_DOOR_Z], 90, 6, 0.35),
    ]),
    obj("Doorway", [12, 0, DOORWAY_Z], [mesh("door_frame")], yaw=90, scale=[1.4, 1, 1]),
    obj("Door", [26, 0, ROOM2_DOOR_Z], [box([3, 1, 2.4], True), {"type": "OpenDoorScript", "_animDoor": "Room2/Door/Leaf"}], [
        obj("Frame", [0, 0, 0], [mesh("door_frame")], yaw=90, scale=[1.4, 1, 1]),
        obj("Leaf", [0, 0, 0.78], [mesh("door"), {"type": "Animator", "controller": "door"}], yaw=90, scale=[1.7, 1, 1]),
    ]),
    obj("CustomerSpawn", [28.5, 0, ROOM2_DOOR_Z]),
    obj("CustomerExit", [27.6, 0, ROOM2_DOOR_Z]),
    # Its own sink left of its counters, open with the room: the player and the dishwashers wash
    # the second room's plates there, whichever sink is nearer.
    sink("Sink2", ROOM2_SINK_X, True, z=ROOM2_KITCHEN_Z, path="Room2/Sink2"),
] + [counter(kind, x, ROOM2_KITCHEN_Z, False) for kind, x in ROOM2_COUNTER_X.items()] + [
    table(f"Table{n}", ROOM2_TABLE_NAMES[n], x, z, (n + 2) % len(CUSTOMER_TINT), "Room2/CustomerSpawn",
          "Room2/CustomerExit", menu=list(ROOM2_COUNTER_X), active=(n == 0))
    for n, (x, z) in enumerate(ROOM2_TABLES)
] + [
    obj("Plants", None, None, [
        obj("Plant", [12.6, 0, 10.6], [mesh("plant")]),
        obj("Plant", [25.3, 0, 15.3], [mesh("plant")]),
        obj("Plant", [25.3, 0, 3.7], [mesh("plant")]),
    ]),
], active=False))

# Places to buy: a zone on the floor with a price sign. Standing still in it pays the price; the
# place then shows what it opens and sets the player down beside it. Prices: docs/scene-values.md.
PLACE_COLOUR = [1.0, 0.9, 0.6, 1]
SIGN_HEIGHT = 3 * SIGN_TEXT + 80  # three lines of text (a long name wraps) over the progress bar
SIGN_LIFT = 0.8  # the board floats low over its own floor, not in front of the counter behind it
def place(key, name_key, price, pos, size, opens, set_down, ad=False, info=False, board_width=2.0,
          root="Places", picture=None, active=True):
    x, z = pos
    width = 560 if ad else 400
    comp = {"type": "DesbloquearLugares", "_quantiaDeDinheiro": price, "_nameOfPlaceToShow": name_key,
            "_quantiaDeDinheiroText": f"{root}/{key}/Sign/Board/Panel/Text", "_obsToDesbloquear": opens,
            "_canvasToSetOff": f"{root}/{key}/Sign", "_nameOfPlace": key, "_seeADToBuy": ad,
            "_GOToTeleport": f"{root}/{key}/SetDown", "_coinTemplate": "PayCoin"}
    if not ad:
        comp["_sliderAmountMoney"] = f"{root}/{key}/Sign/Board/Panel/Progress"
    if ad:
        comp["_naoDeuAds"] = "Popups/NoAdsPanel"
    if info:
        comp.update({"_panelCantDo": "Popups/InfoPanel", "_cantDoText": "Popups/InfoPanel/Text",
                     "_imagePanel": "Popups/InfoPanel/Picture", "_spriteExplicacao": "coin"})
    panel_children = [obj("Text", None, [{"type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "offset": [0, -8],
                                          "size": [width - 20, SIGN_HEIGHT - 62]},
                                         {"type": "Label", "text": "", "fontSize": SIGN_TEXT, "color": [1, 0.95, 0.8, 1]}])]
    if not ad:
        panel_children.append(obj("Progress", None, [
            {"type": "UiRect", "anchor": [0.5, 0], "pivot": [0.5, 0], "offset": [0, 14], "size": [320, 26]},
            {"type": "Slider", "minValue": 0, "maxValue": max(price, 1), "value": price,
             "fillColor": [1.0, 0.78, 0.25, 1]}]))
    colour = [0.55, 0.8, 1.0, 1] if ad else PLACE_COLOUR
    sign = [
        obj("Floor", [0, 0.015, 0], [mesh("box", colour, castShadow=False)], scale=[size[0], 0.02, size[1]]),
        obj("Board", [0, SIGN_LIFT, 0], [{"type": "Canvas", "worldSpace": True, "unitsPerMeter": width / board_width, "referenceHeight": 1080}], [
            obj("Panel", None, [{"type": "UiRect", "size": [width, SIGN_HEIGHT]},
                                {"type": "Image", "color": [0.16, 0.11, 0.08, 0.82], "cornerRadius": 28}],
                panel_children),
        ]),
    ]
    if picture:  # what the purchase is for, above the board
        sign.append(obj("Picture", [0, 0.3, -0.45], [{"type": "PictureDisplay", "picture": picture, "size": [0.6, 0.6]}]))
    return obj(key, [x, 0, z], [box([size[0], 1, size[1]], True), comp], [
        obj("Sign", [0, 0, 0], None, sign),
        obj("SetDown", [set_down[0] - x, 0, set_down[1] - z]),
    ], active=active)

places = []
# Tables 1 to 5: the first four are bought with money, the last by watching an advertisement.
TABLE_PRICES = [("mesa0", 50), ("mesa1", 100), ("mesa2", 400), ("mesa3", 1000), ("mesa4", 1)]
for n, (key, price) in enumerate(TABLE_PRICES, start=1):
    x, z = TABLES[n]
    # The first table ends the tutorial and shows the burger's first menu level and the free
    # table's second seat with it; every table shows its own second seat.
    opens = [f"Table{n}", f"Upgrades/{SEAT_KEYS[n]}"]
    if key == "mesa0": opens += ["Upgrades/hamburguer_menu2", f"Upgrades/{SEAT_KEYS[0]}"]
    places.append(place(key, "ui_place_mesa", price, (x, z), (2.2, 2.2), opens, (x + 1.9, z),
                        ad=(key == "mesa4")))
STATION_PRICES = [("churrasqueira", 150), ("italiana", 250), ("sushi", 800), ("sobremesa", 1000), ("coffe", 1100)]
for kind, (key, price) in enumerate(STATION_PRICES, start=1):
    x = COUNTER_X[kind]
    places.append(place(key, f"ui_place_{key}", price, (x, KITCHEN_Z - 1.5), (1.6, 1.4), [f"Counter{kind}", f"Upgrades/{key}_menu2"],
                        (x, KITCHEN_Z - 3.2), board_width=1.6))
places.append(place("pia0", "ui_place_pia", 350, (SINK_X[1], KITCHEN_Z - 1.5), (1.2, 1.4), ["Sink1"], (SINK_X[1], KITCHEN_Z - 3.2),
                    board_width=1.6))
places.append(place("motoboy", "ui_place_motoboy", 400, (RIDER_AT[0] - 0.3, RIDER_AT[1]), (2.2, 2.2), ["MotoboyStand"],
                    (8.2, RIDER_AT[1] - 1.6), info=True))
# The second room: its sign by the doorway shows once every place above is bought (the menu levels
# need not be); buying it takes the doorway's wall away and opens the room with its first table and
# the signs of its other tables and its two stations, about four times the first room's prices.
FIRST_ROOM_PLACES = [key for key, _ in TABLE_PRICES + STATION_PRICES] + ["pia0", "motoboy"]
ROOM2_TABLE_PRICES = [("mesa5", 2000), ("mesa6", 3000), ("mesa7", 6000)]
ROOM2_STATION_PRICES = [("lamen", 2000, 6), ("milkshake", 6000, 7)]
room2_places = [f"Places/{key}" for key, _ in ROOM2_TABLE_PRICES] + [f"Places/{key}" for key, _, _ in ROOM2_STATION_PRICES]
room2 = place("room2", "ui_place_room2", 2500, (10.4, DOORWAY_Z), (2.2, 2.2), ["Room2"] + room2_places,
              (13.8, ROOM2_DOOR_Z), active=False)
room2["components"][1]["_obToSetOff"] = "Walls/RightDoorway"
places.append(room2)
for n, (key, price) in enumerate(ROOM2_TABLE_PRICES, start=1):
    x, z = ROOM2_TABLES[n]
    places.append(place(key, "ui_place_mesa", price, (x, z), (2.2, 2.2), [ROOM2_TABLE_NAMES[n]], (x + 1.9, z), active=False))
for key, price, kind in ROOM2_STATION_PRICES:
    x = ROOM2_COUNTER_X[kind]
    places.append(place(key, f"ui_place_{key}", price, (x, ROOM2_KITCHEN_Z - 1.5), (1.6, 1.4),
                        [f"Room2/Counter{kind}", f"Upgrades/{key}_menu2"],
                        (x, ROOM2_KITCHEN_Z - 2.6), board_width=1.6, active=False))
objects.append(obj("Places", None, [
    {"type": "ShowWhenPlacesBought", "_placeKeys": FIRST_ROOM_PLACES, "_toShow": "Places/room2"},
], places))

# Menu levels: two signs a food, each level one cash piece more per course of it (the burger's first
# shows with the first table at the tutorial's end). The second levels cost about 2x the station's
# own price (the burger's counter is free: 50, as the first table) and fill the first hour with
# something to buy every few minutes, as do the third levels; the late goals are the second room's
# (docs/scene-values.md). They stand in
# a row by the front wall, off every way food or plates are carried, left and right of the office in
# the order of their counters; a level's sign shows once its station, or the level before, is bought.
MENU_LEVEL_PRICES = {"hamburguer": (100, 200), "churrasqueira": (250, 750), "italiana": (400, 1000),
                     "sushi": (1100, 1800), "sobremesa": (1200, 1800), "coffe": (1300, 2000)}
MENU_LEVELS = [("hamburguer", 0)] + [(key, kind) for kind, (key, _) in enumerate(STATION_PRICES, start=1)]
UPGRADE_X = {4: -7.4, 2: -5.8, 0: -4.2, 1: 4.9, 3: 6.5, 5: 8.1}
UPGRADE_Z = -7.6
upgrades = []
for key, kind in MENU_LEVELS:
    x = UPGRADE_X[kind]
    for level, price in zip((2, 3), MENU_LEVEL_PRICES[key]):
        upgrade = f"{key}_menu{level}"
        opens = [f"Upgrades/{key}_menu3"] if level == 2 else []
        upgrades.append(place(upgrade, f"ui_upgrade_{upgrade}", price, (x, UPGRADE_Z), (1.3, 1.2), opens,
                              (x, UPGRADE_Z + 1.6), board_width=1.3, root="Upgrades", picture=f"food_{FOODS[kind]}",
                              active=False))
# The second room's foods have their menu levels too, each three cash pieces more per course (three
# times a first-room level's), at about 5x and 30x their stations' prices: the late goals that keep
# a session's income something to save for. Their signs stand by the second room's right wall,
# clear of its tables, its door and the ways food is carried there, ramen's at the front and
# milkshakes' at the back.
ROOM2_UPGRADE_AT = {6: (24.7, 4.3, 5.9), 7: (24.7, 12.6, 14.2)}  # x, z and the set-down's z
ROOM2_MENU_LEVEL_PRICES = {"lamen": (18000, 90000), "milkshake": (30000, 240000)}
for key, _, kind in ROOM2_STATION_PRICES:
    x, z, set_down_z = ROOM2_UPGRADE_AT[kind]
    for level, price in zip((2, 3), ROOM2_MENU_LEVEL_PRICES[key]):
        upgrade = f"{key}_menu{level}"
        opens = [f"Upgrades/{key}_menu3"] if level == 2 else []
        upgrades.append(place(upgrade, f"ui_upgrade_{upgrade}", price, (x, z), (1.3, 1.2), opens,
                              (x, set_down_z), board_width=1.3, root="Upgrades", picture=f"food_{FOODS[kind]}",
                              active=False))
# Second seats: one sign a table, in the front left corner between the wardrobe and the door, off
# every way food or plates are carried, laid out as a small map of the tables (back row behind,
# left on the left); the player is set down between the two rows. A table's sign shows once the
# table is open.
SEAT_PRICES = [100, 250, 400, 1000, 1500, 1800]
SEAT_SPOTS = [(-9.2, -2.8), (-7.4, -2.8), (-11.0, -2.8), (-9.2, -5.2), (-7.4, -5.2), (-11.0, -5.2)]
for n, (key, price, (x, z)) in enumerate(zip(SEAT_KEYS, SEAT_PRICES, SEAT_SPOTS)):
    upgrades.append(place(key, "ui_upgrade_seat2", price, (x, z), (1.3, 1.2), [f"Table{n}/Chair2"], (x, -4.0),
                          board_width=1.3, root="Upgrades", picture="place_chair", active=False))
objects.append(obj("Upgrades", None, None, upgrades))
# What the places open scales in when it appears, so a purchase reads as an arrival.
opened = {target for p in places for c in p["components"] if c["type"] == "DesbloquearLugares" for target in c["_obsToDesbloquear"]}
for o in objects:
    if o["name"] in opened and o["name"] != "Room2":  # the room itself arrives as a whole, unscaled
        o.setdefault("components", []).append({"type": "Animator", "controller": "pop"})
for o in next(o for o in objects if o["name"] == "Room2")["children"]:
    if f"Room2/{o['name']}" in opened:
        o.setdefault("components", []).append({"type": "Animator", "controller": "pop"})

# After the tutorial the mission card names the next place worth buying and the coins held toward it.
objects.append(obj("NextPurchase", None, [
    {"type": "NextPurchaseMission", "_panelMission": "HUD/Mission", "_textMissionName": "HUD/Mission/Name",
     "_textMission": "HUD/Mission/Text", "_animatorMission": "HUD/Mission"},
]))

# The tutorial: the pointer walks with the player toward the marker of the current step
# (the counter, the table to serve and clear, the sink, the first table to buy).
def marker(name, x, z, active):
    # On the floor, where the pointer measures its distance from; the cone floats above.
    return obj(name, [x, 0, z], None, [
        obj("Cone", [0, 2.3, 0], [mesh("cone", [1.0, 0.8, 0.2, 1], castShadow=False)],
            rotation=[180, 0, 0], scale=[0.5, 0.7, 0.5]),
    ], active=active)
objects.append(obj("Tutorial", None, [
    {"type": "TutorialScript", "_prefabsArrows": [f"Tutorial/Marker{i}" for i in range(5)],
     "_ArrowPlayer": "Tutorial/Pointer", "_player": "Player", "_textMissionName": "HUD/Mission/Name",
     "_textMission": "HUD/Mission/Text", "_panelMission": "HUD/Mission", "_animatorTutorial": "HUD/Mission"},
], [
    marker("Marker0", COUNTER_X[0], KITCHEN_Z - 1.0, True),
    marker("Marker1", TABLES[0][0], TABLES[0][1], False),
    marker("Marker2", TABLES[0][0], TABLES[0][1], False),
    marker("Marker3", SINK_X[0], KITCHEN_Z - 1.0, False),
    marker("Marker4", TABLES[1][0], TABLES[1][1], False),
    obj("Pointer", [0, 0.08, 0], None, [
        obj("Arrow", [0, 0, 1.5], [mesh("cone", [1.0, 0.8, 0.2, 1], castShadow=False)],
            rotation=[90, 0, 0], scale=[0.55, 0.75, 0.15]),
    ], active=False),
]))

print(dump({"objects": objects, "templates": templates, "extend": extend}))
