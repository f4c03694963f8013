#!/usr/bin/env python3
"""Placeholder art for every sprite and address the design data names.

Reads assets/config (the design-data sources) and tools/artgen/rules.json,
writes atlases (plain panels and buttons for art a widget writes its text over,
icons with a symbol of their kind in the frame of their quality, rules.json's
spriteArt), the screens' own pictures (rules.json's uiImages, at
the pixel size they are shown at), the screens' effect skeletons (uiSkeletons:
a glowing frame round what they light, with the words the art would show as its
animations' captions), short synthesized tones, skeleton data and
effect prefabs, the models (figures.py) under assets/, and appends the missing entries to assets/catalog.json
(existing entries keep their order). Standard library only.

usage: artgen.py [repository root]
"""
import hashlib
import json
import math
import os
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402
from figures import rgba  # noqa: E402

CELL = 96
# Samples per pixel side, so symbol edges are smooth.
SS = 3

# The frame colours of the qualities (rules.json's qualityColours).
QUALITY = {}
EDGE = (32, 32, 32)
CLEAR = (0, 0, 0, 0)


def colour(name):
    h = hashlib.sha1(name.encode()).digest()
    return h[0] // 2 + 64, h[1] // 2 + 64, h[2] // 2 + 64


def png(width, height, pixels):
    """RGB, or RGBA when any pixel carries its alpha."""
    alpha = any(len(p) == 4 for p in pixels)
    fmt, kind = ("BBBB", 6) if alpha else ("BBB", 2)
    if alpha:
        pixels = [p if len(p) == 4 else tuple(p) + (255,) for p in pixels]
    raw = b"".join(b"\0" + b"".join(struct.pack(fmt, *pixels[y * width + x]) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def inside_polygon(x, y, pts):
    hit = False
    j = len(pts) - 1
    for i in range(len(pts)):
        (xi, yi), (xj, yj) = pts[i], pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def star_points(n, outer, inner, cx=0.0, cy=0.0):
    return [(cx + (outer if k % 2 == 0 else inner) * math.sin(math.pi * k / n),
             cy - (outer if k % 2 == 0 else inner) * math.cos(math.pi * k / n)) for k in range(2 * n)]


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def poly(*pts):
    box = (min(p[0] for p in pts), max(p[0] for p in pts), min(p[1] for p in pts), max(p[1] for p in pts))
    return lambda x, y: box[0] <= x <= box[1] and box[2] <= y <= box[3] and inside_polygon(x, y, pts)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# Symbols in a box of -1..1 (y down): one plain shape per kind of thing.
SYMBOLS = {
    "coin": minus(circle(0, 0, 0.8), ring(0, 0, 0.52, 0.62)),
    "gem": poly((-0.75, -0.3), (-0.4, -0.7), (0.4, -0.7), (0.75, -0.3), (0, 0.8)),
    "bolt": poly((0.15, -0.9), (-0.55, 0.1), (-0.05, 0.1), (-0.2, 0.9), (0.55, -0.15), (0.05, -0.15), (0.25, -0.9)),
    "book": minus(rect(-0.6, -0.75, 0.6, 0.75), rect(-0.45, -0.6, -0.35, 0.6)),
    "shield": poly((-0.7, -0.7), (0.7, -0.7), (0.7, 0.0), (0, 0.85), (-0.7, 0.0)),
    "sword": union(poly((-0.12, 0.35), (-0.12, -0.65), (0, -0.9), (0.12, -0.65), (0.12, 0.35)),
                   rect(-0.45, 0.35, 0.45, 0.48), rect(-0.09, 0.48, 0.09, 0.8), circle(0, 0.85, 0.13)),
    "star": poly(*star_points(5, 0.9, 0.38, 0, 0.06)),
    "burst": poly(*star_points(8, 0.9, 0.45)),
    "head": union(circle(0, -0.35, 0.38), minus(ellipse(0, 0.75, 0.75, 0.6), rect(-1, 0.75, 1, 2))),
    "drop": union(circle(0, 0.25, 0.55), poly((-0.5, 0.05), (0, -0.85), (0.5, 0.05))),
    "egg": ellipse(0, 0.05, 0.55, 0.75),
    "scroll": union(rect(-0.55, -0.55, 0.55, 0.55), circle(-0.55, -0.55, 0.2), circle(0.55, 0.55, 0.2)),
    "chain": union(ring(-0.3, 0, 0.25, 0.42), ring(0.3, 0, 0.25, 0.42)),
    "paw": union(ellipse(0, 0.3, 0.45, 0.38), circle(-0.55, -0.2, 0.17), circle(-0.2, -0.55, 0.17),
                 circle(0.2, -0.55, 0.17), circle(0.55, -0.2, 0.17)),
    "wing": poly((-0.8, -0.6), (0.7, 0.1), (0.2, 0.2), (0.6, 0.45), (0.0, 0.45), (0.3, 0.75), (-0.6, 0.4)),
    "check": poly((-0.8, 0.0), (-0.55, -0.25), (-0.2, 0.15), (0.55, -0.7), (0.8, -0.45), (-0.2, 0.65)),
    "lock": union(minus(ring(0, -0.25, 0.3, 0.48), rect(-1, -0.1, 1, 1)), rect(-0.6, -0.1, 0.6, 0.8)),
    "chevron": poly((-0.75, 0.35), (0, -0.45), (0.75, 0.35), (0.75, 0.75), (0, -0.05), (-0.75, 0.75)),
    "gift": union(rect(-0.7, -0.25, 0.7, 0.75), rect(-0.8, -0.5, 0.8, -0.25), circle(-0.25, -0.65, 0.2),
                  circle(0.25, -0.65, 0.2)),
    "flag": union(rect(-0.6, -0.85, -0.45, 0.85), poly((-0.45, -0.8), (0.7, -0.45), (-0.45, -0.1))),
    "crown": poly((-0.8, 0.55), (-0.8, -0.45), (-0.4, 0.0), (0, -0.7), (0.4, 0.0), (0.8, -0.45), (0.8, 0.55)),
    "gate": minus(union(rect(-0.7, -0.2, 0.7, 0.8), ellipse(0, -0.2, 0.7, 0.6)), union(rect(-0.35, 0.0, 0.35, 0.8),
                                                                                        ellipse(0, 0.0, 0.35, 0.35))),
    "bars": union(rect(-0.7, 0.1, -0.3, 0.8), rect(-0.2, -0.7, 0.2, 0.8), rect(0.3, -0.3, 0.7, 0.8)),
    "skull": union(minus(circle(0, -0.15, 0.62), union(circle(-0.25, -0.15, 0.16), circle(0.25, -0.15, 0.16))),
                   rect(-0.35, 0.35, 0.35, 0.75)),
    "diamond": poly((0, -0.8), (0.65, 0), (0, 0.8), (-0.65, 0)),
    "shadow": ellipse(0, 0, 0.95, 0.45),
    # The tutorial's finger, pointing up with its tip at the top, and its arrow, pointing down.
    "finger": union(rect(-0.16, -0.7, 0.16, 0.25), circle(0, -0.7, 0.16), ellipse(0.06, 0.5, 0.52, 0.42),
                    poly((-0.42, 0.3), (-0.78, -0.05), (-0.62, -0.2), (-0.26, 0.12))),
    "arrow": union(rect(-0.24, -0.95, 0.24, 0.1), poly((-0.75, 0.05), (0.75, 0.05), (0, 0.95))),
    # Open in the middle: a head frame is drawn over its portrait.
    "border": minus(rect(-1, -1, 1, 1), rect(-0.75, -0.75, 0.75, 0.75)),
}


def coverage(shape, x, y, size, scale):
    """How much of the pixel (x, y) of a size-wide cell the shape covers."""
    n = 0
    for sy in range(SS):
        for sx in range(SS):
            u = ((x + (sx + 0.5) / SS) / size * 2 - 1) / scale
            v = ((y + (sy + 0.5) / SS) / size * 2 - 1) / scale
            n += shape(u, v)
    return n / (SS * SS)


def art_rule(rules, name):
    for r in rules:
        if re.search(r["match"], name):
            return r
    return {"style": "icon", "symbol": "diamond"}


def suffix_quality(name):
    for q in sorted(QUALITY, key=len, reverse=True):
        if re.search(r"_%s(_\d+)?$" % q, name):
            return q
    return None


def sprite_art(name, rule, quality, size=CELL):
    """One sprite: a panel or button for art a widget writes over, an icon with
    its kind's symbol inside a quality frame, a frame, or a symbol alone."""
    style = rule.get("style", "icon")
    q = quality or suffix_quality(name)
    frame_c = QUALITY.get(q, (150, 120, 80))
    base = rule.get("colour", colour(name))
    base = mix(frame_c, (20, 20, 28), 0.35) if base == "quality" else tuple(base)
    pixels = []
    shape = SYMBOLS.get(rule.get("symbol", "diamond"))
    ink = tuple(rule.get("ink", (250, 244, 226)))
    for y in range(size):
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            if style in ("panel", "button"):
                c = mix(mix(base, (255, 255, 255), 0.18), mix(base, (0, 0, 0), 0.25), y / (size - 1))
                if style == "button" and y < size * 0.45:
                    c = mix(c, (255, 255, 255), 0.12)
                c = EDGE if edge < 2 else mix(c, (255, 255, 255), 0.35) if edge < 3 and y < size / 2 else c
            elif style == "frame":
                c = EDGE if edge < 2 else frame_c if edge < 8 else mix(frame_c, (24, 24, 32), 0.72)
            elif style == "symbol":
                k = coverage(shape, x, y, size, rule.get("scale", 0.9))
                alpha = 255 * rule.get("alpha", 1.0)
                c = tuple(rule.get("ink", frame_c))[:3] + (int(round(alpha * k)),) if k > 0 else CLEAR
            else:
                # Lit from above; a gradient by rows keeps the atlases small.
                c = mix(mix(base, (255, 255, 255), 0.1), mix(base, (0, 0, 0), 0.6), y / (size - 1))
                k = coverage(shape, x, y, size, rule.get("scale", 0.62)) if shape and 8 <= edge else 0
                if k > 0:
                    c = mix(c, ink, k)
                c = EDGE if edge < 2 else frame_c if edge < 6 else mix(c, frame_c, 0.5) if edge < 7 else c
            pixels.append(c)
    return pixels


# A title (a nickname worn under a name) is shown four times as wide as tall: its art fills the
# bottom quarter of its cell, which its sprite rect takes, so it is never stretched.
TITLE_ROWS = CELL // 4
GOLD = (250, 206, 70)


def title_art(name, quality, size=CELL):
    """A banner with forked ends in its quality's colour, a gold rim and a row of marks that read as
    the title's characters, each title's own."""
    base = mix(QUALITY.get(quality or suffix_quality(name), (150, 120, 80)), (20, 20, 28), 0.2)
    h = hashlib.sha1(name.encode()).digest()
    glyphs = 4
    pitch = size * 0.16
    first = (size - pitch * (glyphs - 1)) / 2
    pixels = [CLEAR] * (size * size)
    top = size - TITLE_ROWS
    for y in range(TITLE_ROWS):
        mid = abs(y + 0.5 - TITLE_ROWS / 2) / (TITLE_ROWS / 2)
        notch = 7 * (1 - mid)
        for x in range(size):
            if x < notch or size - 1 - x < notch:
                continue
            edge = min(y, TITLE_ROWS - 1 - y, x - notch, size - 1 - x - notch)
            c = mix(mix(base, (255, 255, 255), 0.2), mix(base, (0, 0, 0), 0.35), y / (TITLE_ROWS - 1))
            if edge < 1:
                c = EDGE
            elif edge < 2.5:
                c = GOLD
            else:
                for g in range(glyphs):
                    gx = x + 0.5 - (first + g * pitch)
                    gy = y + 0.5 - TITLE_ROWS / 2
                    if abs(gx) > 4.5 or abs(gy) > 6:
                        continue
                    bits = h[g]
                    # Strokes of a character: its top, middle and bottom bars, its stem and a side.
                    strokes = (abs(gy + 5) < 1 and bits & 1, abs(gy) < 1 and bits & 2, abs(gy - 5) < 1 and bits & 4,
                               abs(gx) < 1 and bits & 8 or abs(gx) < 1 and not bits & 7,
                               abs(gx + 3.5) < 1 and bits & 16, abs(gx - 3.5) < 1 and bits & 32)
                    if any(strokes):
                        c = (250, 244, 226)
            pixels[(top + y) * size + x] = c
    return pixels


def blit(pixels, width, ox, oy, size, art):
    for y in range(size):
        pixels[(oy + y) * width + ox:(oy + y) * width + ox + size] = art[y * size:(y + 1) * size]


def picture_symbol(symbol, x, y, height):
    """Coverage of a SYMBOLS shape drawn `size` heights tall round `centre`
    (fractions of the picture's height from its left and top)."""
    side = symbol["size"] * height
    cx, cy = symbol["centre"][0] * height, symbol["centre"][1] * height
    if abs(x + 0.5 - cx) > side or abs(y + 0.5 - cy) > side:
        return 0
    shape, n = SYMBOLS[symbol["name"]], 0
    for sy in range(SS):
        for sx in range(SS):
            n += shape((x + (sx + 0.5) / SS - cx) / (side / 2), (y + (sy + 0.5) / SS - cy) / (side / 2))
    return n / (SS * SS)


def ui_image(picture):
    """A screen's art at the pixel size it is shown at: a vertical gradient, a
    frame for panels, and an emblem (a ring around a diamond) where asked."""
    width, height = picture["size"]
    top, bottom = picture["top"], picture["bottom"]
    frame = picture.get("frame")
    emblem = picture.get("emblem")
    symbol = picture.get("symbol")
    pixels = []
    if emblem:
        ex, ey = emblem["centre"][0] * width, emblem["centre"][1] * height
        er = emblem["radius"] * width
        ecol = tuple(emblem["colour"])
    for y in range(height):
        row = mix(top, bottom, y / max(1, height - 1))
        for x in range(width):
            c = row
            if emblem:
                dx, dy = x + 0.5 - ex, y + 0.5 - ey
                d = math.hypot(dx, dy)
                # Coverage of a ring and of a diamond, smoothed over one pixel.
                ring = max(0.0, min(1.0, er * 0.08 - abs(d - er) + 0.5))
                diamond = max(0.0, min(1.0, er * 0.62 - (abs(dx) + abs(dy)) + 0.5))
                glow = max(0.0, 1.0 - d / (er * 1.6)) * 0.25
                c = mix(c, ecol, glow)
                c = mix(c, ecol, max(ring, diamond))
            if symbol:
                k = picture_symbol(symbol, x, y, height)
                if k > 0:
                    c = mix(c, tuple(symbol["colour"]), k)
            if frame:
                edge = min(x, y, width - 1 - x, height - 1 - y)
                if edge < frame["width"]:
                    c = tuple(frame["colour"])
                elif edge < frame["width"] + 2:
                    c = mix(c, tuple(frame["colour"]), 0.5)
            pixels.append(c)
    return png(width, height, pixels)


def wav(name, ms=200):
    rate = 8000
    n = rate * ms // 1000
    freq = 220 + int(hashlib.sha1(name.encode()).hexdigest()[:4], 16) % 660
    frames = b"".join(struct.pack("<h", int(6000 * math.sin(2 * math.pi * freq * i / rate) * (1 - i / n))) for i in range(n))
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(frames)) + frames
    return b"RIFF" + struct.pack("<I", len(body)) + body


def values(node, path):
    """The values at a dotted path; lists on the way are walked."""
    if isinstance(node, list):
        for x in node:
            yield from values(x, path)
        return
    if not path:
        if isinstance(node, str) and node:
            yield node
        return
    if isinstance(node, dict) and path[0] in node:
        yield from values(node[path[0]], path[1:])


def pool_address(resource):
    """The catalog address the battle's pools load for a resource: "fx_" names
    in "Effect/", any other split after its last '/', the name lower-cased (the
    catalog compares addresses exactly)."""
    if resource.startswith("fx_"):
        return "Effect/" + resource.lower()
    path, _, name = resource.rpartition("/")
    return (path + "/" if path else "") + name.lower()


def pooled_resources(root, rules):
    """Every pooled name a table gives, with the resource it stands for (its
    folder prefixed) and that resource's pool address."""
    pooled = {}
    for r in rules["addresses"]:
        if "pool" not in r:
            continue
        with open(os.path.join(root, "assets", "config", r["table"] + ".json"), encoding="utf-8") as f:
            for row in json.load(f):
                for name in values(row, r["field"].split(".")):
                    resource = r["pool"] + name
                    pooled[name] = (resource, pool_address(resource))
    return pooled


def address_of(rule, value):
    """The catalog address a row's value names under an address rule: a pooled
    name's raw (pooled_resources lists it), any other under the rule's folder."""
    return value if "pool" in rule else rule.get("prefix", "") + value


def collect(root, rules):
    def rows(table):
        with open(os.path.join(root, "assets", "config", table + ".json"), encoding="utf-8") as f:
            return json.load(f)

    atlases = {a: set(s) for a, s in rules.get("extraSprites", {}).items()}
    # The quality of the first row that shows a sprite, for its frame.
    qualities = {}
    for r in rules["sprites"]:
        for row in rows(r["table"]):
            for name in values(row, r["field"].split(".")):
                atlas = r.get("atlas") or row.get(r.get("atlasField", ""), "")
                atlases.setdefault(atlas, set()).add(name)
                if r.get("qualityField") and row.get(r["qualityField"]) in QUALITY:
                    qualities.setdefault(name, row[r["qualityField"]])
    addresses = {k: set(v) for k, v in rules.get("extraAddresses", {}).items()}
    # Animations a screen plays on a skeleton named by a table.
    skeleton_anims = {}
    bodies = {}
    for r in rules["addresses"]:
        for row in rows(r["table"]):
            for name in values(row, r["field"].split(".")):
                name = address_of(r, name)
                addresses.setdefault(r["kind"], set()).add(name)
                if r.get("animations"):
                    skeleton_anims.setdefault(name, {}).update(r["animations"])
                # A missile's body wins over an effect's for a name used as both.
                if r.get("body") and bodies.get(name) != "missile":
                    bodies[name] = r["body"]
    # Roles play their timelines' animations besides the common ones.
    animations = {}
    heroes = {h["ID"]: h.get("Model", "") for h in rows("combat_ffhero")}
    for a in rows("combat_ffskillaction"):
        anim = a.get("ActionDuration", {})
        if heroes.get(a["HeroId"]) and anim.get("Animation"):
            animations.setdefault(heroes[a["HeroId"]], {})[anim["Animation"]] = anim.get("TotalTime", 1000)
    return atlases, addresses, animations, skeleton_anims, bodies, qualities


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    old = None
    if os.path.exists(path):
        with open(path, "rb") as f:
            old = f.read()
    new = data if isinstance(data, bytes) else data.encode("utf-8")
    if old != new:
        with open(path, "wb") as f:
            f.write(new)


def battle_art(root, art, write_skeleton):
    """The battle's drop pieces, the ground shadow and the screens' effects
    (the fighters are figures.py's)."""
    if not art:
        return []
    entries = []

    def prefab(address, data, path=None):
        path = path or "units/%s.json" % address.split("/", 1)[-1]
        write(os.path.join(root, "assets", path), json.dumps(data) + "\n")
        entries.append({"address": address, "kind": "prefab", "file": path})

    for key in ("effectSkeleton", "dropSkeleton"):
        sk = art[key]
        entries.append(write_skeleton(sk["name"], sk["box"], {"idle": sk["duration"], "animation": sk["duration"]}))
    for address, tint in sorted(art["drops"].items()):
        body = {"type": "BattleModel", "skeleton": art["dropSkeleton"]["name"], "tint": tint}
        prefab(address, {"name": address.split("/")[-1], "children": [{"name": "body", "components": [body]}]})
    # Flat on the floor, it has no body a side view would show.
    prefab(art["shadow"], {"name": "shadow", "components": [{"type": "ShadowModel"}]})
    for address, tint in sorted(art.get("screenEffects", {}).items()):
        burst = {"type": "ParticleSystem", "duration": 0.6, "loop": False, "startLifetime": 0.5, "startSpeed": 3,
                 "startSize": 0.22, "startColor": tint, "rateOverTime": 60}
        # Particles only: nothing of it stays once they are spent.
        prefab(address, {"name": address.split("/")[-1], "children": [
            {"name": "burst", "rect": {"anchoredPosition": [0, 0.8]}, "components": [burst]}]},
               "fx/%s.json" % address.split("/")[-1])
    drop = art.get("dropReward")
    if drop:
        # Two squares round the icon, the outer one larger: a frame of the quality's colours.
        glow = [{"name": "P%d" % i, "components": [{"type": "ParticleSystem", "duration": 1, "startLifetime": 0.2,
                 "startSpeed": 0, "startSize": size, "rateOverTime": 20}]} for i, size in ((1, 1.3), (2, 1.12))]
        item = {"type": "BattleDropRewardItem", "SpriteRenderer": "Item", "ParticalGme": "Item/Glow",
                "Particle1": "Item/Glow/P1", "Particle2": "Item/Glow/P2"}
        item.update(drop["glow"])
        prefab(drop["address"], {"name": "RewardRoot", "children": [
            {"name": "Item", "active": False, "components": [{"type": "SpriteRenderer", "sortingOrder": 50}, item],
             "children": [{"name": "Glow", "children": glow}]}]}, "units/RewardRoot.json")
    return entries


def write_frame_skeleton(root, fx):
    """An effect a screen plays over a widget: a faint fill and a frame of
    `edge` units, centred on the node, sized as the widget it lights."""
    w, h = fx["size"]
    e = fx["edge"]
    x0, y0 = -w // 2, -h // 2
    edge, fill = fx["colour"], fx["colour"][:3] + [fx["fill"]]
    boxes = [("fill", [x0, y0, w, h], fill), ("top", [x0, -y0 - e, w, e], edge), ("bottom", [x0, y0, w, e], edge),
             ("left", [x0, y0 + e, e, h - 2 * e], edge), ("right", [-x0 - e, y0 + e, e, h - 2 * e], edge)]
    slots = [{"name": n, "attachment": fx["name"], "box": b, "color": c} for n, b, c in boxes]
    # Art that would show words (a result's 胜利, a skill's name) carries them as captions.
    captions = fx.get("captions", {})
    anims = {k: dict({"duration": v / 1000}, **({"caption": captions[k]} if k in captions else {}))
             for k, v in sorted(fx["animations"].items())}
    data = {"slots": slots, "animations": anims}
    write(os.path.join(root, "assets", "skeletons", fx["name"] + ".json"),
          json.dumps(data, indent=1, ensure_ascii=False) + "\n")
    return {"address": fx["name"], "kind": "skeleton", "file": "skeletons/%s.json" % fx["name"]}


def landscape_boxes(w, h, pic):
    """A chapter's scene in a gold frame: sky in bands, a sun, two peaks,
    the ground with a road and a gate over it, in the chapter's palette."""
    sky, hill, ground = pic["sky"], pic["hill"], pic["ground"]
    x0, y0 = -w / 2, -h / 2
    boxes = []
    bands = 4
    for i in range(bands):
        c = mix(tuple(sky[0]), tuple(sky[1]), i / (bands - 1))
        boxes.append(("sky%d" % i, [x0, y0 + h * (1 - (i + 1) / bands), w, h / bands], rgba(c)))
    boxes.append(("sun", [x0 + 0.72 * w, y0 + 0.72 * h, 0.1 * w, 0.1 * w], rgba(pic.get("sun", (255, 226, 140)))))
    # Peaks as stacked steps, narrowing upwards.
    for name, cx, top in (("peakL", 0.3, 0.66), ("peakR", 0.62, 0.56)):
        steps = 5
        for k in range(steps):
            half = 0.22 * w * (1 - k / steps)
            y = y0 + 0.3 * h + (top - 0.3) * h * k / steps
            boxes.append(("%s%d" % (name, k), [x0 + cx * w - half, y, 2 * half, (top - 0.3) * h / steps + 1],
                          rgba(mix(tuple(hill), (255, 255, 255), 0.08 * k))))
    boxes += [("ground", [x0, y0, w, 0.32 * h], rgba(tuple(ground))),
              ("road", [-0.06 * w, y0, 0.12 * w, 0.32 * h], rgba(mix(tuple(ground), (236, 220, 180), 0.6))),
              ("pillarL", [-0.16 * w, y0 + 0.3 * h, 0.035 * w, 0.2 * h], rgba((150, 44, 40))),
              ("pillarR", [0.125 * w, y0 + 0.3 * h, 0.035 * w, 0.2 * h], rgba((150, 44, 40))),
              ("beam", [-0.2 * w, y0 + 0.48 * h, 0.4 * w, 0.035 * h], rgba((170, 52, 46))),
              ("roof", [-0.23 * w, y0 + 0.515 * h, 0.46 * w, 0.03 * h], rgba((60, 52, 60)))]
    e = pic.get("frame", 8)
    gold = rgba((222, 176, 84))
    boxes += [("frameB", [x0, y0, w, e], gold), ("frameT", [x0, -y0 - e, w, e], gold),
              ("frameL", [x0, y0, e, h], gold), ("frameR", [-x0 - e, y0, e, h], gold)]
    return boxes


def chest_boxes(w, h, pic):
    """A treasure chest in the box's colour: its body, a lid over it, an iron
    band, a gold lock, and a dark gap where the lid meets the body."""
    body, trim = pic["body"], pic.get("trim", (232, 188, 88))
    x0, y0 = -w / 2, -h / 2
    lid = 0.38 * h
    if pic.get("open"):
        # Opened: the lid raised over a glow that rises from inside.
        return [("shadow", [x0 + 0.06 * w, y0, 0.88 * w, 0.06 * h], rgba((20, 16, 24))),
                ("glow", [x0 + 0.16 * w, y0 + 0.3 * h, 0.68 * w, 0.7 * h], rgba((255, 236, 150))),
                ("body", [x0 + 0.06 * w, y0 + 0.04 * h, 0.88 * w, 0.5 * h], rgba(tuple(body))),
                ("lid", [x0, y0 + 0.8 * h, w, 0.2 * h], rgba(mix(tuple(body), (255, 255, 255), 0.18))),
                ("lock", [-0.07 * w, y0 + 0.4 * h, 0.14 * w, 0.14 * h], rgba((250, 214, 96)))]
    return [("shadow", [x0 + 0.06 * w, y0, 0.88 * w, 0.06 * h], rgba((20, 16, 24))),
            ("body", [x0 + 0.06 * w, y0 + 0.04 * h, 0.88 * w, h - lid - 0.04 * h], rgba(tuple(body))),
            ("gap", [x0 + 0.06 * w, y0 + h - lid - 0.03 * h, 0.88 * w, 0.03 * h], rgba((36, 24, 20))),
            ("lid", [x0, y0 + h - lid, w, lid], rgba(mix(tuple(body), (255, 255, 255), 0.18))),
            ("bandL", [x0 + 0.2 * w, y0 + 0.04 * h, 0.07 * w, 0.96 * h], rgba(tuple(trim))),
            ("bandR", [-x0 - 0.27 * w, y0 + 0.04 * h, 0.07 * w, 0.96 * h], rgba(tuple(trim))),
            ("lock", [-0.07 * w, y0 + h - lid - 0.12 * h, 0.14 * w, 0.18 * h], rgba((250, 214, 96))),
            ("keyhole", [-0.015 * w, y0 + h - lid - 0.08 * h, 0.03 * w, 0.07 * h], rgba((40, 28, 20)))]


def character_boxes(w, h, pic):
    """A standing figure in a robe, a screen's decorative character: a shadow,
    boots, the robe widening to its hem with a sash, sleeves and hands, the
    face with two eyes, and the hair with a bun. Drawn `h` tall, centred."""
    robe, trim = pic["robe"], pic.get("trim", (232, 188, 88))
    skin, hair = pic.get("skin", (240, 200, 160)), pic.get("hair", (40, 30, 36))
    u = h / 20  # one step of the figure, so it keeps its proportions at any size
    y0 = -h / 2
    boxes = [("shadow", [-3 * u, y0, 6 * u, 0.6 * u], rgba((20, 16, 24))),
             ("bootL", [-1.8 * u, y0 + 0.4 * u, 1.4 * u, 1.4 * u], rgba((50, 40, 44))),
             ("bootR", [0.4 * u, y0 + 0.4 * u, 1.4 * u, 1.4 * u], rgba((50, 40, 44)))]
    # The robe as steps narrowing upwards from the hem to the shoulders.
    steps = 5
    for k in range(steps):
        half = (3.2 - 1.0 * k / (steps - 1)) * u
        boxes.append(("robe%d" % k, [-half, y0 + (1.6 + 1.6 * k) * u, 2 * half, 1.7 * u],
                      rgba(mix(tuple(robe), (255, 255, 255), 0.05 * k))))
    boxes += [("hem", [-3.2 * u, y0 + 1.6 * u, 6.4 * u, 0.5 * u], rgba(tuple(trim))),
              ("sash", [-2.5 * u, y0 + 6.6 * u, 5 * u, 0.8 * u], rgba(tuple(trim))),
              ("collar", [-0.9 * u, y0 + 8.6 * u, 1.8 * u, 1.4 * u], rgba(tuple(trim))),
              ("sleeveL", [-4.4 * u, y0 + 5.4 * u, 1.6 * u, 4.4 * u], rgba(mix(tuple(robe), (0, 0, 0), 0.12))),
              ("sleeveR", [2.8 * u, y0 + 5.4 * u, 1.6 * u, 4.4 * u], rgba(mix(tuple(robe), (0, 0, 0), 0.12))),
              ("handL", [-4.2 * u, y0 + 4.4 * u, 1.2 * u, 1.1 * u], rgba(tuple(skin))),
              ("handR", [3.0 * u, y0 + 4.4 * u, 1.2 * u, 1.1 * u], rgba(tuple(skin))),
              ("neck", [-0.6 * u, y0 + 9.6 * u, 1.2 * u, 1 * u], rgba(tuple(skin))),
              # The face as a rounded block: a wide middle over narrower top and chin rows.
              ("chin", [-1.4 * u, y0 + 10.4 * u, 2.8 * u, 0.8 * u], rgba(tuple(skin))),
              ("face", [-1.9 * u, y0 + 11 * u, 3.8 * u, 2.8 * u], rgba(tuple(skin))),
              ("eyeL", [-1.1 * u, y0 + 12.2 * u, 0.6 * u, 0.7 * u], rgba((40, 30, 36))),
              ("eyeR", [0.5 * u, y0 + 12.2 * u, 0.6 * u, 0.7 * u], rgba((40, 30, 36))),
              ("hair", [-2.1 * u, y0 + 13.6 * u, 4.2 * u, 1.4 * u], rgba(tuple(hair))),
              ("hairL", [-2.1 * u, y0 + 11.8 * u, 0.6 * u, 2 * u], rgba(tuple(hair))),
              ("hairR", [1.5 * u, y0 + 11.8 * u, 0.6 * u, 2 * u], rgba(tuple(hair))),
              ("bun", [-0.9 * u, y0 + 14.8 * u, 1.8 * u, 1.4 * u], rgba(tuple(hair))),
              ("pin", [-1.8 * u, y0 + 15.3 * u, 3.6 * u, 0.4 * u], rgba(tuple(trim)))]
    return boxes


PICTURES = {"landscape": landscape_boxes, "chest": chest_boxes, "character": character_boxes}


def write_picture_skeleton(root, pic):
    """A skeleton a screen shows as art: a picture composed of coloured
    boxes, centred on its node, with the animations the screen plays."""
    w, h = pic["size"]
    slots = [{"name": n, "attachment": n, "box": [round(v, 1) for v in b], "color": c}
             for n, b, c in PICTURES[pic["picture"]](w, h, pic)]
    anims = {name: {"duration": ms / 1000} for name, ms in sorted(pic["animations"].items())}
    write(os.path.join(root, "assets", "skeletons", pic["name"] + ".json"),
          json.dumps({"slots": slots, "animations": anims}, indent=1) + "\n")
    return {"address": pic["name"], "kind": "skeleton", "file": "skeletons/%s.json" % pic["name"]}


def hills(width, height, top, bottom, far, near, seed):
    """Sky over two rows of hills; the hills repeat across the width, so two
    pieces side by side join."""
    phase = int(hashlib.sha1(seed.encode()).hexdigest()[:4], 16) / 65535.0 * 2 * math.pi
    pixels = []
    for y in range(height):
        sky = mix(top, bottom, y / max(1, height - 1))
        for x in range(width):
            u = 2 * math.pi * x / width
            h_far = height * (0.62 - 0.08 * math.sin(2 * u + phase) - 0.05 * math.sin(5 * u))
            h_near = height * (0.8 - 0.06 * math.sin(3 * u + 2 * phase) - 0.03 * math.sin(7 * u + 1))
            c = sky
            if y >= h_near:
                c = near
            elif y >= h_far:
                c = far
            pixels.append(c)
    return png(width, height, pixels)


def ground(width, height, grass, earth, seed):
    """A grass edge over earth with stones that repeat across the width, so
    the ground's scrolling shows."""
    h = hashlib.sha1(seed.encode()).digest()
    stones = [((h[i] / 255.0) * width, height * (0.25 + 0.6 * h[i + 1] / 255.0), 2 + h[i + 2] % 4) for i in range(0, 18, 3)]
    pixels = []
    for y in range(height):
        for x in range(width):
            edge = height * 0.08 + 1.5 * math.sin(2 * math.pi * 6 * x / width)
            c = grass if y < edge else mix(earth, (40, 30, 20), y / height * 0.5)
            for sx, sy, r in stones:
                dx = min(abs(x - sx), width - abs(x - sx))
                if dx * dx + (y - sy) ** 2 <= r * r:
                    c = mix(earth, (150, 140, 130), 0.7)
            pixels.append(c)
    return png(width, height, pixels)


def backgrounds(root, bg, scene_names):
    """The scrolling background model of every battle scene, with its art."""
    entries = []
    length, far_h, depth, k = bg["pieceLength"], bg["farHeight"], bg["groundDepth"], bg["pixelScale"]
    for scene in sorted(scene_names):
        base = colour(scene)
        sky_top, sky_bottom = (108, 158, 209), mix((200, 225, 240), base, 0.2)
        far_art, ground_art = scene + "_Far", scene + "_Ground"
        write(os.path.join(root, "assets", "art", "scene", far_art + ".png"),
              hills(length * 100 // k, far_h * 100 // k, sky_top, sky_bottom, mix((120, 150, 170), base, 0.3),
                    mix((80, 130, 90), base, 0.25), scene))
        write(os.path.join(root, "assets", "art", "scene", ground_art + ".png"),
              ground(length * 100 // k, depth * 100 // k, (86, 150, 70), mix((130, 100, 70), base, 0.15), scene))
        entries += [{"address": a, "kind": "sprite", "file": "art/scene/%s.png" % a} for a in (far_art, ground_art)]

        def piece(name, art_name, x, y, order):
            return {"name": name, "rect": {"anchoredPosition": [x, y], "localScale": [k, k, 1]},
                    "components": [{"type": "SpriteRenderer", "sortingOrder": order},
                                   {"type": "SceneSprite", "sprite": art_name}]}

        # Ground pieces (move type 5) stay in the world; far pieces (3) drift at half the camera's pace.
        children = [piece("Ground_A", ground_art, 0, -depth / 2, -100), piece("Ground_B", ground_art, -length, -depth / 2, -100),
                    piece("Far_A", far_art, 0, far_h / 2, -200), piece("Far_B", far_art, -length, far_h / 2, -200)]
        layers = {"type": "FFSceneChange", "yPos": -8.14,
                  "moveScenes": ["Ground_A", "Far_A"],
                  "needChangeMovePosition": ["Ground_A", "Ground_B", "Far_A", "Far_B"],
                  "needChangeMovePositionType": [5, 5, 3, 3], "needChangeMovePositionFromScene": [0, 1, 0, 1],
                  "allLength": [length, length], "LeftPicScene": [0, 0], "RightPicScene": [0, 0],
                  "LeftScene": [-length / 2, -length / 2], "RightScene": [length / 2, length / 2]}
        path = "scenes/%s.json" % scene
        write(os.path.join(root, "assets", path), json.dumps({"name": scene, "components": [layers], "children": children}) + "\n")
        entries.append({"address": bg["prefix"] + scene, "kind": "prefab", "file": path})
    return entries


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    with open(os.path.join(root, "tools", "artgen", "rules.json"), encoding="utf-8") as f:
        rules = json.load(f)
    QUALITY.update({q: tuple(c) for q, c in rules["qualityColours"].items()})
    atlases, addresses, animations, skeleton_anims, bodies, qualities = collect(root, rules)
    pooled = pooled_resources(root, rules)
    art_rules = rules.get("spriteArt", [])

    def sprite_png(name):
        return png(CELL, CELL, sprite_art(name, art_rule(art_rules, name), qualities.get(name)))
    art = rules.get("battleArt", {})
    entries = []
    for atlas in sorted(atlases):
        names = sorted(atlases[atlas])
        cols = max(1, math.ceil(math.sqrt(len(names))))
        rows_n = math.ceil(len(names) / cols)
        width, height = cols * CELL, rows_n * CELL
        pixels = [CLEAR] * (width * height)
        sprites = []
        for i, name in enumerate(names):
            ox, oy = (i % cols) * CELL, (i // cols) * CELL
            rule = art_rule(art_rules, name)
            title = rule.get("style") == "title"
            blit(pixels, width, ox, oy, CELL,
                 title_art(name, qualities.get(name)) if title else sprite_art(name, rule, qualities.get(name)))
            # Sprite rects count from the bottom of the texture.
            sprites.append({"name": name, "rect": [ox, height - oy - CELL, CELL, TITLE_ROWS if title else CELL]})
        write(os.path.join(root, "assets", "art", "atlas", atlas + ".png"), png(width, height, pixels))
        write(os.path.join(root, "assets", "art", "atlas", atlas + ".json"),
              json.dumps({"texture": atlas + ".png", "sprites": sprites}, indent=1) + "\n")
        entries.append({"address": atlas, "kind": "atlas", "file": "art/atlas/%s.json" % atlas})
    ui_images = set()
    for picture in rules.get("uiImages", []):
        name = picture["name"]
        ui_images.add(name)
        write(os.path.join(root, "assets", "art", "ui", name + ".png"), ui_image(picture))
        entries.append({"address": name, "kind": "sprite", "file": "art/ui/%s.png" % name})
    role_anims = rules.get("roleAnimations", {})

    def write_skeleton(name, box, anims):
        data = {"slots": [{"name": "body", "attachment": name, "box": box}],
                "animations": {k: {"duration": v / 1000} for k, v in sorted(anims.items())}}
        write(os.path.join(root, "assets", "skeletons", name + ".json"), json.dumps(data, indent=1) + "\n")
        return {"address": name, "kind": "skeleton", "file": "skeletons/%s.json" % name}

    role_durations = {m: {k: v / 1000 for k, v in a.items()} for m, a in animations.items()}
    figure_entries, figured = figures.generate(root, rules, write, QUALITY, role_durations, pool_address)
    entries += figure_entries
    figured |= {e["address"] for e in figure_entries}
    figure_files = {e["address"]: e["file"] for e in figure_entries}
    ui_skeletons = set()
    for fx in rules.get("uiSkeletons", []):
        entries.append(write_frame_skeleton(root, fx))
        ui_skeletons.add(fx["name"])
    for pic in rules.get("uiPictureSkeletons", []):
        entries.append(write_picture_skeleton(root, pic))
        ui_skeletons.add(pic["name"])
    for kind in sorted(addresses):
        for name in sorted(addresses[kind]):
            if name in figured:
                continue
            if kind == "texture":
                write(os.path.join(root, "assets", "art", "texture", name + ".png"), sprite_png(name))
                entries.append({"address": name, "kind": kind, "file": "art/texture/%s.png" % name})
            elif kind == "sprite":
                # A screen's own picture wins over the generic icon.
                if name in ui_images:
                    continue
                write(os.path.join(root, "assets", "art", "ui", name + ".png"), sprite_png(name))
                entries.append({"address": name, "kind": kind, "file": "art/ui/%s.png" % name})
            elif kind == "audio":
                write(os.path.join(root, "assets", "audio", name + ".wav"), wav(name))
                entries.append({"address": name, "kind": kind, "file": "audio/%s.wav" % name})
            elif kind == "skeleton":
                # A screen's own effect art wins over the generic body.
                if name in ui_skeletons:
                    continue
                anims = dict(role_anims) if name in animations else {"idle": 1000, "animation": 1000}
                anims.update(animations.get(name, {}))
                anims.update(skeleton_anims.get(name, {}))
                entries.append(write_skeleton(name, [-50, 0, 100, 150], anims))
            elif kind == "prefab":
                # A pooled name is listed under its pool's address, its file under the resource's own name.
                resource, address = pooled.get(name, (name, name))
                if address in figured:
                    continue
                # A figure a screen loads by its own name, listed again where the pools ask.
                if resource in figure_files:
                    entries.append({"address": address, "kind": kind, "file": figure_files[resource]})
                    continue
                # An address under a folder ("artifact/...") names its root by its last part.
                prefab = {"name": resource.rsplit("/", 1)[-1]}
                children = rules.get("prefabChildren", {}).get(name)
                if children:
                    prefab["children"] = [{"name": c} for c in children]
                body = bodies.get(name)
                if body:
                    fx = art["effectSkeleton"]["name"]
                    model = {"type": "BattleModel", "skeleton": fx, "tint": art["effectTint"]}
                    if body == "missile":
                        prefab["children"] = prefab.get("children", []) + [{"name": "body", "components": [model]}]
                    else:
                        prefab["components"] = [model]
                write(os.path.join(root, "assets", "fx", resource + ".json"), json.dumps(prefab) + "\n")
                entries.append({"address": address, "kind": kind, "file": "fx/%s.json" % resource})
            elif kind == "material":
                write(os.path.join(root, "assets", "art", "material", name + ".json"),
                      json.dumps({"shader": "UI/Grey" if name in rules.get("greyMaterials", [])
                                  else "UI/Default"}) + "\n")
                entries.append({"address": name, "kind": kind, "file": "art/material/%s.json" % name})
            elif kind == "scene":
                entries.append({"address": name, "kind": kind})
    entries += battle_art(root, art, write_skeleton)
    if art.get("backgrounds"):
        bg = art["backgrounds"]
        scenes = set()
        for s in bg["scenes"]:
            with open(os.path.join(root, "assets", "config", s["table"] + ".json"), encoding="utf-8") as f:
                for row in json.load(f):
                    scenes.update(values(row, s["field"].split(".")))
        scenes.update(bg.get("namedScenes", {}).get("names", []))
        entries += backgrounds(root, bg, scenes)
    catalog_path = os.path.join(root, "assets", "catalog.json")
    with open(catalog_path, encoding="utf-8") as f:
        catalog = json.load(f)
    # A figure's entry replaces an older one at its address (its kind or file may have changed).
    fresh = {e["address"]: e for e in figure_entries}
    catalog["entries"] = [fresh.get(e["address"], e) for e in catalog["entries"]]
    known = {e["address"] for e in catalog["entries"]}
    catalog["entries"] += [e for e in entries if e["address"] not in known]
    lines = ",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in catalog["entries"])
    write(catalog_path, '{\n  "version": %s,\n  "entries": [\n%s\n  ]\n}\n' % (json.dumps(catalog.get("version", "1")), lines))


if __name__ == "__main__":
    main()
