#!/usr/bin/env python3
"""Placeholder art for every sprite and address the design data names.

Reads assets/config (the design-data sources) and tools/artgen/rules.json,
writes labelled atlases, the screens' own pictures (rules.json's uiImages, at
the pixel size they are shown at), the screens' effect skeletons (uiSkeletons:
a glowing frame round what they light), short synthesized tones, skeleton data and
effect prefabs under assets/, and appends the missing entries to assets/catalog.json
(existing entries keep their order). Standard library only.

usage: artgen.py [repository root]
"""
import hashlib
import json
import math
import os
import struct
import sys
import zlib

# 3x5 glyphs, rows top to bottom, 3 bits each (MSB left).
FONT = {
    "A": "25755", "B": "65656", "C": "34443", "D": "65556", "E": "74647", "F": "74644", "G": "34553",
    "H": "55755", "I": "72227", "J": "11152", "K": "55655", "L": "44447", "M": "57755", "N": "65555",
    "O": "25552", "P": "65644", "Q": "25573", "R": "65655", "S": "34216", "T": "72222", "U": "55557",
    "V": "55552", "W": "55775", "X": "55255", "Y": "55222", "Z": "71247", "0": "25552", "1": "26222",
    "2": "61247", "3": "61216", "4": "55711", "5": "74616", "6": "34656", "7": "71122", "8": "25252",
    "9": "25311", "_": "00007", "-": "00700", ".": "00002", " ": "00000",
}
CELL = 96
SCALE = 2


def colour(name):
    h = hashlib.sha1(name.encode()).digest()
    return h[0] // 2 + 64, h[1] // 2 + 64, h[2] // 2 + 64


def label_colour(bg):
    lum = 0.299 * bg[0] + 0.587 * bg[1] + 0.114 * bg[2]
    return (0, 0, 0) if lum > 128 else (255, 255, 255)


def draw_label(pixels, width, ox, oy, size, text, fg):
    per_line = max(1, (size - 4) // (4 * SCALE))
    lines = [text[i:i + per_line] for i in range(0, len(text), per_line)][: max(1, (size - 4) // (6 * SCALE))]
    for li, line in enumerate(lines):
        for ci, ch in enumerate(line.upper()):
            glyph = FONT.get(ch, "77777")
            for row, bits in enumerate(glyph):
                for col in range(3):
                    if int(bits) & (4 >> col):
                        for dy in range(SCALE):
                            for dx in range(SCALE):
                                x = ox + 2 + (ci * 4 + col) * SCALE + dx
                                y = oy + 2 + (li * 6 + row) * SCALE + dy
                                pixels[y * width + x] = fg


def png(width, height, pixels):
    raw = b"".join(b"\0" + b"".join(struct.pack("BBB", *pixels[y * width + x]) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def tile(pixels, width, ox, oy, size, name):
    bg = colour(name)
    for y in range(size):
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            pixels[(oy + y) * width + ox + x] = (32, 32, 32) if edge else bg
    draw_label(pixels, width, ox, oy, size, name, label_colour(bg))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ui_image(picture):
    """A screen's art at the pixel size it is shown at: a vertical gradient, a
    frame for panels, and an emblem (a ring around a diamond) where asked."""
    width, height = picture["size"]
    top, bottom = picture["top"], picture["bottom"]
    frame = picture.get("frame")
    emblem = picture.get("emblem")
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


def collect(root, rules):
    def rows(table):
        with open(os.path.join(root, "assets", "config", table + ".json"), encoding="utf-8") as f:
            return json.load(f)

    atlases = {a: set(s) for a, s in rules.get("extraSprites", {}).items()}
    for r in rules["sprites"]:
        for row in rows(r["table"]):
            for name in values(row, r["field"].split(".")):
                atlas = r.get("atlas") or row.get(r.get("atlasField", ""), "")
                atlases.setdefault(atlas, set()).add(name)
    addresses = {k: set(v) for k, v in rules.get("extraAddresses", {}).items()}
    # Animations a screen plays on a skeleton named by a table.
    skeleton_anims = {}
    bodies = {}
    for r in rules["addresses"]:
        for row in rows(r["table"]):
            for name in values(row, r["field"].split(".")):
                addresses.setdefault(r["kind"], set()).add(name)
                if r.get("animations"):
                    skeleton_anims.setdefault(name, {}).update(r["animations"])
                # A missile's body wins over an effect's for a name used as both.
                if r.get("body") and bodies.get(name) != "missile":
                    bodies[name] = r["body"]
    art = rules.get("battleArt", {})
    units = set()
    if art.get("units"):
        u = art["units"]
        for row in rows(u["table"]):
            units.update(values(row, u["field"].split(".")))
    # Roles play their timelines' animations besides the common ones.
    animations = {}
    heroes = {h["ID"]: h.get("Model", "") for h in rows("combat_ffhero")}
    for a in rows("combat_ffskillaction"):
        anim = a.get("ActionDuration", {})
        if heroes.get(a["HeroId"]) and anim.get("Animation"):
            animations.setdefault(heroes[a["HeroId"]], {})[anim["Animation"]] = anim.get("TotalTime", 1000)
    return atlases, addresses, animations, skeleton_anims, bodies, units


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


def battle_art(root, art, units, write_skeleton):
    """The battle's model prefabs: one per fighter model under the units folder
    (a body over the model's skeleton), the drop pieces and the ground shadow."""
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
    bones = [{"name": b, "rect": {"anchoredPosition": xy}} for b, xy in sorted(art.get("bones", {}).items())]
    for model in sorted(units):
        body = {"name": "body", "components": [{"type": "BattleModel", "skeleton": model}]}
        prefab(art["units"]["prefix"] + model.lower(),
               {"name": model, "components": [{"type": "BonesMapping"}], "children": [body] + bones})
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
    data = {"slots": slots, "animations": {k: {"duration": v / 1000} for k, v in sorted(fx["animations"].items())}}
    write(os.path.join(root, "assets", "skeletons", fx["name"] + ".json"), json.dumps(data, indent=1) + "\n")
    return {"address": fx["name"], "kind": "skeleton", "file": "skeletons/%s.json" % fx["name"]}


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
    atlases, addresses, animations, skeleton_anims, bodies, units = collect(root, rules)
    art = rules.get("battleArt", {})
    entries = []
    for atlas in sorted(atlases):
        names = sorted(atlases[atlas])
        cols = max(1, math.ceil(math.sqrt(len(names))))
        rows_n = math.ceil(len(names) / cols)
        width, height = cols * CELL, rows_n * CELL
        pixels = [(0, 0, 0)] * (width * height)
        sprites = []
        for i, name in enumerate(names):
            ox, oy = (i % cols) * CELL, (i // cols) * CELL
            tile(pixels, width, ox, oy, CELL, name)
            # Sprite rects count from the bottom of the texture.
            sprites.append({"name": name, "rect": [ox, height - oy - CELL, CELL, CELL]})
        write(os.path.join(root, "assets", "art", "atlas", atlas + ".png"), png(width, height, pixels))
        write(os.path.join(root, "assets", "art", "atlas", atlas + ".json"),
              json.dumps({"texture": atlas + ".png", "sprites": sprites}, indent=1) + "\n")
        entries.append({"address": atlas, "kind": "atlas", "file": "art/atlas/%s.json" % atlas})
    for picture in rules.get("uiImages", []):
        name = picture["name"]
        write(os.path.join(root, "assets", "art", "ui", name + ".png"), ui_image(picture))
        entries.append({"address": name, "kind": "sprite", "file": "art/ui/%s.png" % name})
    role_anims = rules.get("roleAnimations", {})

    def write_skeleton(name, box, anims):
        data = {"slots": [{"name": "body", "attachment": name, "box": box}],
                "animations": {k: {"duration": v / 1000} for k, v in sorted(anims.items())}}
        write(os.path.join(root, "assets", "skeletons", name + ".json"), json.dumps(data, indent=1) + "\n")
        return {"address": name, "kind": "skeleton", "file": "skeletons/%s.json" % name}

    for fx in rules.get("uiSkeletons", []):
        entries.append(write_frame_skeleton(root, fx))
    for kind in sorted(addresses):
        for name in sorted(addresses[kind]):
            if kind == "texture":
                pixels = [(0, 0, 0)] * (CELL * CELL)
                tile(pixels, CELL, 0, 0, CELL, name)
                write(os.path.join(root, "assets", "art", "texture", name + ".png"), png(CELL, CELL, pixels))
                entries.append({"address": name, "kind": kind, "file": "art/texture/%s.png" % name})
            elif kind == "sprite":
                pixels = [(0, 0, 0)] * (CELL * CELL)
                tile(pixels, CELL, 0, 0, CELL, name)
                write(os.path.join(root, "assets", "art", "ui", name + ".png"), png(CELL, CELL, pixels))
                entries.append({"address": name, "kind": kind, "file": "art/ui/%s.png" % name})
            elif kind == "audio":
                write(os.path.join(root, "assets", "audio", name + ".wav"), wav(name))
                entries.append({"address": name, "kind": kind, "file": "audio/%s.wav" % name})
            elif kind == "skeleton":
                anims = dict(role_anims) if name in animations else {"idle": 1000, "animation": 1000}
                anims.update(animations.get(name, {}))
                anims.update(skeleton_anims.get(name, {}))
                entries.append(write_skeleton(name, [-50, 0, 100, 150], anims))
            elif kind == "prefab":
                prefab = {"name": name}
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
                write(os.path.join(root, "assets", "fx", name + ".json"), json.dumps(prefab) + "\n")
                entries.append({"address": name, "kind": kind, "file": "fx/%s.json" % name})
            elif kind == "material":
                write(os.path.join(root, "assets", "art", "material", name + ".json"),
                      json.dumps({"shader": "UI/Default"}) + "\n")
                entries.append({"address": name, "kind": kind, "file": "art/material/%s.json" % name})
            elif kind == "scene":
                entries.append({"address": name, "kind": kind})
    entries += battle_art(root, art, units, write_skeleton)
    if art.get("backgrounds"):
        bg = art["backgrounds"]
        scenes = set()
        for s in bg["scenes"]:
            with open(os.path.join(root, "assets", "config", s["table"] + ".json"), encoding="utf-8") as f:
                for row in json.load(f):
                    scenes.update(values(row, s["field"].split(".")))
        entries += backgrounds(root, bg, scenes)
    catalog_path = os.path.join(root, "assets", "catalog.json")
    with open(catalog_path, encoding="utf-8") as f:
        catalog = json.load(f)
    known = {e["address"] for e in catalog["entries"]}
    catalog["entries"] += [e for e in entries if e["address"] not in known]
    lines = ",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in catalog["entries"])
    write(catalog_path, '{\n  "version": %s,\n  "entries": [\n%s\n  ]\n}\n' % (json.dumps(catalog.get("version", "1")), lines))


if __name__ == "__main__":
    main()
