"""Building blocks of the scene generators beside this file (make_*.py): objects, their common
components, and the compact JSON layout the scene files are written in."""
import json


def obj(name, pos=None, comps=None, children=None, **kw):
    """A scene object; keyword arguments are its other fields (scale, yaw, active, tag...)."""
    o = {"name": name}
    o.update(kw)
    if pos is not None: o["position"] = pos
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def ui(name, comps=None, children=None, **kw):
    """An interface object: placed by its UiRect, so it has no position."""
    return obj(name, None, comps, children, **kw)


def mesh(model, color=None, **kw):
    c = {"type": "MeshView", "model": model}
    if color: c["color"] = color
    c.update(kw)
    return c


def rect(size, offset=(0, 0), **kw):
    c = {"type": "UiRect", "offset": list(offset), "size": list(size)}
    c.update(kw)
    return c


# Modal panels draw in a layer of their own above the rest of the interface (the advertisements
# stay above them), laid out clear of the strip at the bottom that the advertisement banner takes.
PANEL_LAYER = 8
BANNER_STRIP = [0, 110, 0, 0]


def modal_cover(alpha=0.5):
    """A modal panel's own components: its layer and the dark cover over the whole screen."""
    return [rect((0, 0), padding=BANNER_STRIP), {"type": "Canvas", "order": PANEL_LAYER}, image((0, 0, 0, alpha))]


# Text sizes in interface units. A screen canvas holds 1080 units across a phone held upright, so
# TEXT_SMALL reads 12 px on a 405-pixel-wide screen; nothing is smaller.
TEXT_SMALL = 32
TEXT_BODY = 36
# A sign in the room keeps its text large beside its board, so that the board stays small when
# the view grows it until the text reads 12 px.
SIGN_TEXT = 56


def label(text="", size=40, colour=(1, 1, 1, 1), outline=True, key=None):
    """A label's components: the label, and its localisation when it has a key."""
    comps = [{"type": "Label", "text": text, "fontSize": size, "color": list(colour), "outline": outline}]
    if key: comps.append({"type": "LocalizedLabel", "key": key})
    return comps


def image(colour, radius=0, picture=None):
    c = {"type": "Image", "color": list(colour), "cornerRadius": radius}
    if picture: c["picture"] = picture
    return c


def click(target, component, action):
    return {"type": "Button", "clicks": [{"target": target, "component": component, "action": action}]}


def staff_agent(name, tag, at, model, behaviour, hands, tint=None, speed=4.0):
    """A hired agent, hidden until hired: it pops in where it stands (the "pop" on its object) and
    its model (in `tint` where the model takes one) walks with its own animator; `hands` are the
    children of its carrying point."""
    return obj(name, [at[0], 0, at[1]], [
        {"type": "NavAgent", "speed": speed, "acceleration": 10, "radius": 0.35, "stoppingDistance": 0},
        {"type": "Animator", "controller": "pop"},
        {"type": "CapsuleCollider", "isTrigger": True, "moving": True, "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
    ] + behaviour, [
        obj("Skin", None, [mesh(model, tint), {"type": "Animator", "controller": "character"}]),
        obj("Hands", [0, 1.0, 0.42], None, hands),
    ], tag=tag, active=False)


def dump(v, indent=0, ensure_ascii=True):
    """Compact: one object per line where it fits, so the file reads as a layout."""
    s = json.dumps(v, separators=(", ", ": "), ensure_ascii=ensure_ascii)
    if len(s) + indent <= 110 or not isinstance(v, (dict, list)):
        return s
    pad = " " * (indent + 2)
    if isinstance(v, list):
        return "[\n" + ",\n".join(pad + dump(x, indent + 2, ensure_ascii) for x in v) + "\n" + " " * indent + "]"
    return "{\n" + ",\n".join(pad + json.dumps(k, ensure_ascii=ensure_ascii) + ": " + dump(x, indent + 2, ensure_ascii)
                              for k, x in v.items()) + "\n" + " " * indent + "}"
