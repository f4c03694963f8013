"""Placeholder models that read as what they are: a figure of its kind for every
hero, monster, boss, pet, wing, weapon, artifact and elite box, built of a few
coloured shapes on bones, with the clips the battle and the screens play as
simple turns, offsets and scales of the bones.

Coordinates are skeleton units (a hero is about 150 high, feet at 0, facing +x);
a battle model draws them at a hundredth of a world unit, a screen at one unit
a pixel. rules.json's "figures" says which rows name which figure and how each
kind is coloured.
"""
import json
import os
import re

# Mount points the model displays hang things on and place effects at.
MOUNTS = ["e_Body", "Head", "AttackSpot", "e_Head", "RightWeapon", "LeftWeapon", "ribbonpos", "wingpos",
          "Pelvis1", "righthand", "ArtifactPoint_a", "ArtifactPoint_b"]
# Drawn behind the figure in a screen: the mount's node comes before the body's.
BEHIND = {"wingpos", "ribbonpos"}
# The bones a model's bone mapping lists, in its order; its list is made with the model.
MAPPED_BONES = ["e_Body", "Head", "AttackSpot", "e_Head", "RightWeapon", "LeftWeapon", "ribbonpos", "wingpos",
                "Pelvis1", "ArtifactPoint_a", "ArtifactPoint_b"]


def first_named(node, name, path=""):
    """The path of the first node named `name`, children before their parent; None without one."""
    for child in node.get("children", []):
        found = first_named(child, name, child["name"] if not path else path + "/" + child["name"])
        if found is not None:
            return found
    return path if node["name"] == name else None


def bones_mapping(root_node):
    """The bone mapping of a model's root, with the bone list the game reads from the asset."""
    return {"type": "BonesMapping", "bonesList": [first_named(root_node, b) for b in MAPPED_BONES]}


def shade(c, k):
    """A colour darker (k < 1) or lighter (k > 1), channels in 0..255."""
    if k <= 1:
        return tuple(int(round(v * k)) for v in c)
    return tuple(int(round(v + (255 - v) * (k - 1))) for v in c)


def rgba(c, a=1.0):
    return [round(c[0] / 255, 3), round(c[1] / 255, 3), round(c[2] / 255, 3), a]


class Figure:
    def __init__(self, scale=1.0):
        self.s = scale
        self.bones = []
        self.slots = []
        self.anims = {}

    def bone(self, name, parent=None, x=0, y=0, rotation=0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x or y:
            b["x"], b["y"] = round(x * self.s, 2), round(y * self.s, 2)
        if rotation:
            b["rotation"] = rotation
        self.bones.append(b)

    def poly(self, name, bone, colour, *pts):
        self.slots.append({"name": name, "bone": bone, "shape": "polygon", "color": rgba(colour),
                           "points": [round(v * self.s, 2) for p in pts for v in p]})

    def ellipse(self, name, bone, colour, x, y, w, h):
        self.slots.append({"name": name, "bone": bone, "shape": "ellipse", "color": rgba(colour),
                           "box": [round(v * self.s, 2) for v in (x, y, w, h)]})

    def box(self, name, bone, colour, x, y, w, h):
        self.slots.append({"name": name, "bone": bone, "color": rgba(colour),
                           "box": [round(v * self.s, 2) for v in (x, y, w, h)]})

    def clip(self, name, duration, motions, flash=False, events=None):
        """motions: {bone: {"rotate": [(f, deg)], "translate": [(f, x, y)], "scale": [(f, sx, sy)]}}
        with f the fraction of the duration; a flash whitens every slot early on."""
        d = duration
        bones = {}
        for bone, m in motions.items():
            t = {}
            if "rotate" in m:
                t["rotate"] = [{"t": round(f * d, 3), "r": r} for f, r in m["rotate"]]
            if "translate" in m:
                t["translate"] = [{"t": round(f * d, 3), "x": round(x * self.s, 2), "y": round(y * self.s, 2)}
                                  for f, x, y in m["translate"]]
            if "scale" in m:
                t["scale"] = [{"t": round(f * d, 3), "x": x, "y": y} for f, x, y in m["scale"]]
            bones[bone] = t
        anim = {"duration": round(d, 3)}
        if bones:
            anim["bones"] = bones
        if flash:
            anim["slots"] = {s["name"]: {"color": [{"t": 0, "color": s["color"]},
                                                   {"t": round(0.1 * d, 3), "color": [1, 1, 1, s["color"][3]]},
                                                   {"t": round(0.6 * d, 3), "color": s["color"]}]}
                             for s in self.slots}
        if events:
            anim["events"] = [{"name": n, "time": round(f * d, 3)} for n, f in events]
        self.anims[name] = anim

    def rest(self, bone):
        """A mount bone's rest place in skeleton units, through its parents."""
        by = {b["name"]: b for b in self.bones}
        x = y = 0.0
        b = by.get(bone)
        while b:
            # Mounts hang off unturned bones at rest, so places add up.
            x += b.get("x", 0)
            y += b.get("y", 0)
            b = by.get(b.get("parent"))
        return x, y

    def mounts(self):
        names = {b["name"] for b in self.bones}
        return [m for m in MOUNTS if m in names]

    def json(self):
        return json.dumps({"bones": self.bones, "slots": self.slots,
                           "animations": dict(sorted(self.anims.items()))}, separators=(",", ":")) + "\n"


# ---- the kinds ----------------------------------------------------------------


def mount_bones(f, places):
    """The mount points a kind has, each a bone: {name: (parent, x, y[, turn])}."""
    for name in MOUNTS:
        if name in places:
            f.bone(name, *places[name])


def humanoid(f, p):
    """A body with a head, two arms and two legs; the front arm holds the weapon."""
    main, skin = p["main"], p.get("skin", (236, 196, 156))
    dark, accent = shade(main, 0.62), p.get("accent", (236, 190, 84))
    bulk = p.get("bulk", 1.0)
    w = 17 * bulk
    f.bone("root")
    f.bone("hip", "root", 0, 60)
    f.bone("torso", "hip")
    f.bone("head", "torso", 0, 54)
    f.bone("armL", "torso", -w + 2, 48)
    f.bone("armR", "torso", w - 2, 48)
    f.bone("legL", "hip", -8 * bulk, 2)
    f.bone("legR", "hip", 8 * bulk, 2)
    mount_bones(f, {"LeftWeapon": ("armL", 0, -40), "RightWeapon": ("armR", 0, -40, -60),
                    "righthand": ("armR", 0, -40), "e_Body": ("torso", 0, 20), "Pelvis1": ("hip",),
                    "Head": ("head", 0, 18), "e_Head": ("head", 0, 34), "AttackSpot": ("torso", 30, 20),
                    "wingpos": ("torso", -6, 40), "ribbonpos": ("torso", -14, 44),
                    "ArtifactPoint_a": ("root", -46, 120), "ArtifactPoint_b": ("root", 46, 120)})
    limb = 5.5 * bulk
    f.poly("armL", "armL", shade(dark, 0.85), (-limb, 4), (limb, 4), (limb - 1, -38), (-limb + 1, -38))
    f.ellipse("handL", "armL", shade(skin, 0.8), -5, -45, 10, 10)
    for side, k in (("legL", 0.8), ("legR", 1.0)):
        f.poly(side, side, shade(dark, k), (-6 * bulk, 2), (6 * bulk, 2), (5 * bulk, -54), (-5 * bulk, -54))
        f.box(side + "Foot", side, shade((70, 52, 40), k), -6 * bulk, -62, 15 * bulk, 8)
    f.poly("torso", "torso", main, (-w, -6), (w, -6), (w + 2, 50), (-w - 2, 50))
    f.box("belt", "torso", accent, -w - 1, 2, 2 * w + 2, 6)
    f.ellipse("head", "head", skin, -15, 0, 30, 32)
    hat = p.get("hat", "hair")
    if hat == "hair":
        hair = p.get("hair", (52, 40, 36))
        f.poly("tail", "head", hair, (-12, 26), (-8, 22), (-22, 2), (-27, 6))
        f.ellipse("hair", "head", hair, -17, 17, 28, 18)
    elif hat == "cap":
        f.ellipse("cap", "head", p.get("hair", accent), -30, 18, 60, 30)
    elif hat == "horns":
        f.poly("hornL", "head", p.get("hair", accent), (-12, 26), (-4, 30), (-16, 48))
        f.poly("hornR", "head", p.get("hair", accent), (4, 30), (12, 26), (16, 48))
    elif hat == "crown":
        gold = p.get("hair", accent)
        f.box("crown", "head", gold, -14, 26, 28, 8)
        for i, x in enumerate((-14, -4, 6)):
            f.poly("crown%d" % i, "head", gold, (x, 33), (x + 8, 33), (x + 4, 46))
    f.ellipse("eye", "head", p.get("eye", (30, 24, 30)), 6, 14, 5, 7)
    f.poly("armR", "armR", shade(main, 0.72), (-limb, 4), (limb, 4), (limb - 1, -38), (-limb + 1, -38))
    f.ellipse("handR", "armR", skin, -5, -45, 10, 10)


def beast(f, p):
    """Four legs, a long body, a head with an ear and a snout, a tail; legless for a serpent."""
    main = p["main"]
    dark, light = shade(main, 0.65), shade(main, 1.35)
    legs = p.get("legs", True)
    high = 34 if legs else 14
    f.bone("root")
    f.bone("body", "root", 0, high)
    f.bone("head", "body", 30, 12)
    f.bone("tail", "body", -30, 4)
    for name, x in (("legBL", -18), ("legFL", 16), ("legBR", -14), ("legFR", 20)):
        f.bone(name, "body", x, -6)
    mount_bones(f, {"e_Body": ("body",), "Pelvis1": ("body", -10, 0), "Head": ("head", 4, 10),
                    "e_Head": ("head", 4, 24), "AttackSpot": ("head", 24, 0), "wingpos": ("body", -8, 12),
                    "ribbonpos": ("body", -20, 10), "RightWeapon": ("head", 18, -4), "LeftWeapon": ("head", 18, -4),
                    "ArtifactPoint_a": ("root", -40, 80), "ArtifactPoint_b": ("root", 40, 80)})
    if legs:
        for name in ("legBL", "legFL"):
            f.poly(name, name, shade(dark, 0.8), (-4, 2), (4, 2), (3, -28), (-3, -28))
    f.poly("tail", "tail", light if p.get("lightTail") else dark, (2, 4), (2, -4), (-26, 10), (-34, 22), (-22, 18))
    f.ellipse("body", "body", main, -34, -14, 68, 30)
    if legs:
        for name in ("legBR", "legFR"):
            f.poly(name, name, dark, (-4.5, 2), (4.5, 2), (3.5, -28), (-3.5, -28))
    f.poly("ear", "head", dark, (-6, 10), (4, 12), (-4, 28))
    f.ellipse("head", "head", main, -12, -10, 28, 24)
    f.poly("snout", "head", light, (8, -6), (14, 6), (28, -2), (26, -8))
    f.ellipse("nose", "head", (34, 26, 30), 24, -6, 5, 5)
    f.ellipse("eye", "head", (28, 22, 30), 4, 2, 5, 6)


def flyer(f, p):
    """A round body between two flapping wings."""
    main = p["main"]
    dark = shade(main, 0.6)
    f.bone("root")
    f.bone("body", "root", 0, 80)
    f.bone("wingL", "body", -8, 6)
    f.bone("wingR", "body", 8, 6)
    mount_bones(f, {"e_Body": ("body",), "Pelvis1": ("body", 0, -10), "Head": ("body", 0, 18),
                    "e_Head": ("body", 0, 30), "AttackSpot": ("body", 24, 0), "wingpos": ("body", 0, 6),
                    "ribbonpos": ("body", -10, 6), "RightWeapon": ("body", 16, -8), "LeftWeapon": ("body", -16, -8),
                    "ArtifactPoint_a": ("root", -46, 130), "ArtifactPoint_b": ("root", 46, 130)})
    f.poly("wingL", "wingL", dark, (0, 6), (-50, 22), (-58, -4), (-40, 2), (-30, -10), (-18, 0), (0, -8))
    f.poly("wingR", "wingR", dark, (0, 6), (0, -8), (18, 0), (30, -10), (40, 2), (58, -4), (50, 22))
    f.ellipse("body", "body", main, -16, -20, 32, 38)
    f.poly("earL", "body", main, (-12, 12), (-4, 16), (-12, 30))
    f.poly("earR", "body", main, (4, 16), (12, 12), (12, 30))
    f.ellipse("eye", "body", (250, 230, 120), 4, 2, 6, 6)


def wisp(f, p):
    """A floating orb with a flame's tip, a lighter core and eyes."""
    main = p["main"]
    f.bone("root")
    f.bone("body", "root", 0, 70)
    f.bone("tip", "body", 0, 14)
    mount_bones(f, {"e_Body": ("body",), "Pelvis1": ("body", 0, -14), "Head": ("body", 0, 20),
                    "e_Head": ("body", 0, 40), "AttackSpot": ("body", 26, 0), "wingpos": ("body", -6, 10),
                    "ribbonpos": ("body", -14, 8), "RightWeapon": ("body", 20, -6), "LeftWeapon": ("body", -20, -6),
                    "ArtifactPoint_a": ("root", -44, 120), "ArtifactPoint_b": ("root", 44, 120)})
    f.poly("tip", "tip", shade(main, 0.8), (-22, 0), (22, 0), (6, 40), (0, 30), (-8, 44))
    f.ellipse("body", "body", main, -24, -24, 48, 46)
    f.ellipse("core", "body", shade(main, 1.5), -12, -12, 24, 22)
    f.ellipse("eyeL", "body", (30, 24, 40), -2, 0, 6, 8)
    f.ellipse("eyeR", "body", (30, 24, 40), 8, 0, 6, 8)


def blade(f, p):
    """A sword from its grip at the origin up the +y axis."""
    main = p["main"]
    steel, edge = (206, 214, 226), (244, 248, 252)
    # Held by its grip; a relic floats about its middle.
    f.bone("root", None, 0, p.get("offsetY", 0))
    f.bone("blade", "root")
    f.poly("grip", "blade", (92, 62, 44), (-3, -12), (3, -12), (3, 6), (-3, 6))
    f.ellipse("pommel", "blade", main, -5, -18, 10, 10)
    f.poly("steel", "blade", steel, (-6, 8), (6, 8), (5, 70), (0, 82), (-5, 70))
    f.poly("edge", "blade", edge, (0, 8), (5, 8), (4, 70), (0, 82))
    f.box("guard", "blade", main, -14, 5, 28, 6)


def shield(f, p):
    main = p["main"]
    f.bone("root")
    f.bone("blade", "root")
    f.poly("rim", "blade", shade(main, 0.6), (-30, 40), (30, 40), (30, 0), (0, -40), (-30, 0))
    f.poly("face", "blade", main, (-24, 34), (24, 34), (24, 2), (0, -32), (-24, 2))
    f.poly("boss", "blade", shade(main, 1.5), (-8, 10), (0, 20), (8, 10), (0, -4))


def wings(f, p):
    """A pair of wings spreading from the back, feathered in three layers."""
    main = p["main"]
    f.bone("root")
    f.bone("wingL", "root", -4, 0)
    f.bone("wingR", "root", 4, 0)
    for side, sx in (("L", -1), ("R", 1)):
        pts = [(0, 0), (40, 34), (78, 52), (70, 24), (58, 6), (44, -14), (24, -26), (0, -10)]
        pts2 = [(0, -4), (30, 16), (56, 24), (46, 0), (28, -20), (0, -16)]
        for name, shape, k in (("far", pts, 0.7), ("near", pts2, 1.0)):
            f.poly("wing%s_%s" % (side, name), "wing" + side, shade(main, k), *[(sx * x, y) for x, y in shape])
        f.poly("wing%s_tip" % side, "wing" + side, shade(main, 1.4),
               *[(sx * x, y) for x, y in ((0, -2), (22, 4), (40, 4), (20, -10))])


def chest(f, p):
    """A chest on its base with a lid that opens, straps and a lock."""
    main, trim = p["main"], p.get("accent", (236, 190, 84))
    h = p.get("half", 100)
    k = h / 100.0
    f.bone("root")
    f.bone("chest", "root", 0, -60 * k)
    f.bone("lid", "chest", -70 * k, 70 * k)
    f.bone("glow", "chest", 0, 70 * k)
    f.ellipse("glow", "glow", shade(trim, 1.6), -60 * k, -10 * k, 120 * k, 80 * k)
    f.box("base", "chest", main, -70 * k, 0, 140 * k, 70 * k)
    f.box("baseTrim", "chest", trim, -70 * k, 60 * k, 140 * k, 10 * k)
    f.box("strapL", "chest", trim, -46 * k, 0, 12 * k, 70 * k)
    f.box("strapR", "chest", trim, 34 * k, 0, 12 * k, 70 * k)
    f.poly("lid", "lid", shade(main, 1.15), (0, 0), (140 * k, 0), (136 * k, 30 * k), (120 * k, 44 * k),
           (20 * k, 44 * k), (4 * k, 30 * k))
    f.box("lidStrap", "lid", trim, 24 * k, 0, 12 * k, 44 * k)
    f.box("lidStrap2", "lid", trim, 104 * k, 0, 12 * k, 44 * k)
    f.box("lock", "chest", shade(trim, 1.2), -10 * k, 44 * k, 20 * k, 24 * k)


KINDS = {"humanoid": humanoid, "beast": beast, "flyer": flyer, "wisp": wisp, "blade": blade, "shield": shield,
         "wings": wings, "chest": chest}


# ---- the clips ----------------------------------------------------------------


def body_bone(f):
    names = [b["name"] for b in f.bones]
    return "hip" if "hip" in names else "body" if "body" in names else "chest" if "chest" in names else "blade" \
        if "blade" in names else "root"


def idle(f, name, d, slow=1.0):
    """Breathing: the body rises and sinks, the limbs sway a little, wings beat."""
    b = body_bone(f)
    a = 1.0 / slow
    m = {b: {"translate": [(0, 0, 0), (0.5, 0, 2.5 * a), (1, 0, 0)]}}
    names = {x["name"] for x in f.bones}
    if "torso" in names:
        m["torso"] = {"scale": [(0, 1, 1), (0.5, 1.0, 1.03), (1, 1, 1)]}
    for arm, r in (("armL", 4), ("armR", -4)):
        if arm in names:
            m[arm] = {"rotate": [(0, 0), (0.5, r * a), (1, 0)]}
    for wing, r in (("wingL", -14), ("wingR", 14)):
        if wing in names:
            m[wing] = {"rotate": [(0, 0), (0.5, r * a), (1, 0)]}
    if "tail" in names:
        m["tail"] = {"rotate": [(0, 0), (0.5, 10 * a), (1, 0)]}
    if "tip" in names:
        m["tip"] = {"scale": [(0, 1, 1), (0.5, 0.9, 1.2), (1, 1, 1)]}
    if "glow" in names:
        m["glow"] = {"scale": [(0, 0.9, 0.9), (0.5, 1.1, 1.1), (1, 0.9, 0.9)]}
    f.clip(name, d, m)


def run(f, d):
    b = body_bone(f)
    names = {x["name"] for x in f.bones}
    m = {b: {"translate": [(0, 0, 0), (0.25, 0, 4), (0.5, 0, 0), (0.75, 0, 4), (1, 0, 0)]}}
    for limb, r in (("legL", 32), ("legR", -32), ("armL", -28), ("armR", 28), ("legFL", 30), ("legBR", 30),
                    ("legFR", -30), ("legBL", -30)):
        if limb in names:
            m[limb] = {"rotate": [(0, r), (0.5, -r), (1, r)]}
    if "torso" in names:
        m["torso"] = {"rotate": [(0, -6), (1, -6)]}
    for wing, r in (("wingL", -30), ("wingR", 30)):
        if wing in names:
            m[wing] = {"rotate": [(0, 0), (0.25, r), (0.5, 0), (0.75, r), (1, 0)]}
    f.clip("run", d, m)


def attack(f, name, d, style=0):
    """A wind-up and a strike: the front arm swings (with the blade in its hand),
    a beast lunges with its head, an orb or a flyer dashes."""
    names = {x["name"] for x in f.bones}
    b = body_bone(f)
    if "armR" in names:
        # Styles: a downward cut, a thrust, a spin, a leap.
        up, down = [(-150, 70), (-80, 100), (-170, 60), (-160, 90)][style % 4]
        m = {"armR": {"rotate": [(0, 0), (0.35, up), (0.55, down), (1, 0)]},
             "torso": {"rotate": [(0, 0), (0.35, 10), (0.55, -14), (1, 0)]},
             "armL": {"rotate": [(0, 0), (0.35, 30), (0.55, -20), (1, 0)]},
             b: {"translate": [(0, 0, 0), (0.35, -4, 0), (0.55, 14, 0), (1, 0, 0)]}}
        if style % 4 == 3:
            m[b]["translate"] = [(0, 0, 0), (0.35, 0, 30), (0.55, 16, 0), (1, 0, 0)]
        if style % 4 == 2:
            m["root"] = {"scale": [(0, 1, 1), (0.3, -1, 1), (0.5, 1, 1), (1, 1, 1)]}
    elif "head" in names:
        m = {b: {"translate": [(0, 0, 0), (0.35, -8, 0), (0.55, 18, 4), (1, 0, 0)]},
             "head": {"rotate": [(0, 0), (0.35, 16), (0.55, -20), (1, 0)]}}
    else:
        m = {b: {"translate": [(0, 0, 0), (0.35, -8, 2), (0.55, 22, 0), (1, 0, 0)],
                 "scale": [(0, 1, 1), (0.35, 0.9, 1.1), (0.55, 1.15, 0.9), (1, 1, 1)]}}
    f.clip(name, d, m)


def hit(f, d):
    b = body_bone(f)
    m = {b: {"translate": [(0, 0, 0), (0.2, -10, 0), (1, 0, 0)]}}
    if "torso" in {x["name"] for x in f.bones}:
        m["torso"] = {"rotate": [(0, 0), (0.2, 14), (1, 0)]}
    f.clip("hit", d, m, flash=True)


def die(f, d):
    """A fall onto the back: the figure turns about its feet and lies still."""
    b = body_bone(f)
    m = {"root": {"rotate": [(0, 0), (0.2, -8), (0.7, 90), (1, 90)],
                  "translate": [(0, 0, 0), (0.7, -10, 0), (1, -10, 0)]}}
    if b != "root":
        m[b] = {"translate": [(0, 0, 0), (0.7, 0, -8), (1, 0, -8)]}
    f.clip("die", d, m, flash=True)


def win(f, d):
    b = body_bone(f)
    names = {x["name"] for x in f.bones}
    m = {b: {"translate": [(0, 0, 0), (0.3, 0, 22), (0.6, 0, 0), (1, 0, 0)]}}
    for arm, r in (("armL", -160), ("armR", 160)):
        if arm in names:
            m[arm] = {"rotate": [(0, 0), (0.3, r), (0.8, r), (1, 0)]}
    f.clip("win", d, m)


def role_clips(f, durations):
    """The battle's clips and the screens' idle: durations in seconds by name;
    clips other than the common ones are strikes of their own style."""
    common = {"idle", "run", "hit", "die", "win", "Idleui"}
    idle(f, "idle", durations.get("idle", 1.0))
    idle(f, "Idleui", durations.get("Idleui", 1.6), slow=0.7)
    run(f, durations.get("run", 0.6))
    hit(f, durations.get("hit", 0.3))
    die(f, durations.get("die", 0.8))
    win(f, durations.get("win", 1.2))
    strikes = sorted(n for n in durations if n not in common)
    if "attack" not in strikes:
        strikes.insert(0, "attack")
    for i, n in enumerate(sorted(strikes, key=lambda s: (s != "attack", s))):
        attack(f, n, durations.get(n, 0.6), i)


def part_clips(f):
    """A part a screen hangs on a model, or an artifact: it idles."""
    idle(f, "idle", 1.2)
    idle(f, "Idleui", 1.6, slow=0.7)


def chest_clips(f, clips):
    """The elite box's clips: "shine" idles, "drop" falls in and settles,
    "open" lifts the lid and lights the inside, raising the clip's events."""
    for name, c in sorted(clips.items()):
        d = c["duration"]
        motion = c.get("motion", "shine")
        if motion == "drop":
            m = {"chest": {"translate": [(0, 0, 120), (0.45, 0, 0), (0.6, 0, 10), (0.75, 0, 0), (1, 0, 0)],
                           "scale": [(0, 0.6, 0.6), (0.45, 1.05, 0.95), (0.75, 1, 1), (1, 1, 1)]},
                 "lid": {"rotate": [(0, 0), (1, 0)]}, "glow": {"scale": [(0, 0, 0), (1, 0, 0)]}}
        elif motion == "open":
            m = {"lid": {"rotate": [(0, 0), (0.3, 0), (0.5, 70), (1, 80)]},
                 "chest": {"translate": [(0, 0, 0), (0.25, 0, -6), (0.4, 0, 4), (0.5, 0, 0), (1, 0, 0)]},
                 "glow": {"scale": [(0, 0, 0), (0.4, 0, 0), (0.6, 1.4, 1.6), (1, 1.2, 1.4)]}}
        else:
            m = {"chest": {"translate": [(0, 0, 0), (0.5, 0, 6), (1, 0, 0)]},
                 "glow": {"scale": [(0, 0, 0), (1, 0, 0)]},
                 "lid": {"rotate": [(0, 0), (0.5, 6), (0.6, 0), (1, 0)]}}
        events = [(e["name"], e["time"] / d) for e in c.get("events", [])]
        f.clip(name, d, m, events=events)


# ---- what the rows name -------------------------------------------------------


def load_rows(root, table):
    with open(os.path.join(root, "assets", "config", table + ".json"), encoding="utf-8") as fh:
        return json.load(fh)


def figure_rule(rules, name):
    for r in rules:
        if re.search(r["match"], name):
            return r
    return {"kind": "humanoid"}


def build(name, rule, colour, scale, clips):
    f = Figure(scale * rule.get("scale", 1.0))
    params = dict(rule)
    params["main"] = tuple(rule.get("colour", colour))
    KINDS[rule["kind"]](f, params)
    clips(f)
    return f


def generate(root, rules, write, quality_colours, role_durations, pool_address):
    """Writes every figure's skeleton and the prefabs the displays load;
    returns their catalog entries and the skeleton addresses it made."""
    fig = rules.get("figures")
    if not fig:
        return [], set()
    items = {r["ID"]: r for r in load_rows(root, "items_item")}
    entries, made = [], set()

    def quality_of(name):
        for q in fig["quality"]:
            for row in load_rows(root, q["table"]):
                if row.get(q["field"]) != name:
                    continue
                value = row.get(q["qualityField"]) if "qualityField" in q else \
                    items.get(row.get(q["itemField"]), {}).get("Quality")
                if value in quality_colours:
                    return quality_colours[value]
        return None

    def skeleton(address, figure):
        path = "skeletons/%s.json" % address
        write(os.path.join(root, "assets", path), figure.json())
        entries.append({"address": address, "kind": "skeleton", "file": path})
        made.add(address)

    def prefab(address, data, path):
        write(os.path.join(root, "assets", path), json.dumps(data, separators=(",", ":")) + "\n")
        entries.append({"address": address, "kind": "prefab", "file": path})

    def figure_of(name, scale, clips, colour=None):
        rule = figure_rule(fig["kinds"], name)
        return build(name, rule, colour or quality_of(name) or tuple(fig.get("defaultColour", (150, 150, 160))),
                     scale, clips)

    def mount_nodes(f, unit):
        return {m: {"name": m, "rect": {"anchoredPosition": [round(v * unit, 4) for v in f.rest(m)]}}
                for m in f.mounts()}

    # Screens' models: the body under its mounts, the ones behind it first.
    screen_names = set()
    for src in fig["screenPrefabs"]:
        for row in load_rows(root, src["table"]):
            if row.get(src["field"]):
                screen_names.add(row[src["field"]])
    for name in sorted(screen_names):
        rule = figure_rule(fig["kinds"], name)
        hero = rule["kind"] in ("humanoid", "beast", "flyer", "wisp")
        f = figure_of(name, fig.get("screenScale", 1.0), (lambda g: role_clips(g, {})) if hero else part_clips)
        skeleton(name + "_SkeletonData", f)
        body = {"name": "body", "components": [{"type": "BattleModel", "skeleton": name + "_SkeletonData"}]}
        mounts = mount_nodes(f, 1.0)
        children = [mounts[m] for m in mounts if m in BEHIND] + [body] + [mounts[m] for m in mounts if m not in BEHIND]
        root_node = {"name": name, "children": children}
        if hero:
            root_node["components"] = [bones_mapping(root_node)]
        prefab(name, root_node, "models/%s.json" % name)

    # Artifacts: a part that idles, in a screen or beside a fighter.
    art = fig.get("artifacts")
    if art:
        for row in load_rows(root, art["table"]):
            name = row.get(art["field"])
            if not name:
                continue
            f = figure_of(name, 1.0, part_clips)
            skeleton(name + "_SkeletonData", f)
            body = {"name": "body", "components": [{"type": "BattleModel", "skeleton": name + "_SkeletonData"}]}
            prefab(art["prefix"] + name, {"name": name, "children": [body]}, "fx/%s%s.json" % (art["prefix"], name))

    # Fighters: the battle's unit prefab over the model's skeleton. A hero's
    # battle body holds its weapon in its hand; a screen hangs it on the mount.
    units = fig["units"]
    types = {}
    for row in load_rows(root, units["table"]):
        types.setdefault(row[units["field"]], row.get(units["typeField"], 0))
    weapons = {}
    for row in load_rows(root, fig["weapons"]["table"]):
        weapons[row[fig["weapons"]["field"]]] = row[fig["weapons"]["weaponField"]]
    for model in sorted(types):
        scale = fig["sizes"].get(str(types[model]), 1.0)
        durations = dict(role_durations.get(model, {}))
        f = figure_of(model, scale, lambda g: None)
        weapon = weapons.get(model)
        if weapon and "RightWeapon" in f.mounts():
            w = figure_of(weapon, scale, lambda g: None)
            # The blade's shapes on the hand's mount bone, drawn after the front arm.
            for s in w.slots:
                s = dict(s, name="weapon_" + s["name"], bone="RightWeapon")
                f.slots.append(s)
        role_clips(f, durations)
        address = model if model not in screen_names else model + "_Battle"
        skeleton(address, f)
        body = {"name": "body", "components": [{"type": "BattleModel", "skeleton": address}]}
        mounts = mount_nodes(f, 0.01)
        unit = {"name": model, "components": [], "children": [body] + list(mounts.values())}
        unit["components"].append(bones_mapping(unit))
        prefab(pool_address(units["prefix"] + model), unit, "units/%s.json" % model.lower())

    # The elite box's chests, with the clips and events its screen plays.
    for box in fig.get("chests", []):
        f = Figure(1.0)
        params = {"main": tuple(box["colour"]), "accent": tuple(box["accent"]), "half": box["half"]}
        chest(f, params)
        chest_clips(f, box["clips"])
        skeleton(box["name"], f)
    return entries, made
