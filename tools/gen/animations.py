"""Writes the skeletal animations: the studio logo in the armature format and the button, pause and
result animations in the skeleton + atlas format.

Every animated bone has an identity set-up pose under a positioned parent bone, so key values mean
the same whether a player reads them as offsets from the set-up pose or as absolute values.
"""
import json
import math

from PIL import Image, ImageDraw, ImageFilter

import pictures
from common import (BLUE, GREEN, ORANGE, OUTLINE, RED, box, canvas, ellipse_mask, emoji, fill_mask,
                    finish, glossy_rr, out_path, polygon, rr_mask, s, star_points, text)


def pack(regions, pad=2):
    """Shelf packing; returns the page picture and {name: (x, y, w, h)} from the top left."""
    items = sorted(regions.items(), key=lambda kv: -kv[1].size[1])
    width = 512
    while max(im.size[0] for _, im in items) + 2 * pad > width:
        width *= 2
    x = y = pad
    shelf = 0
    places = {}
    for name, im in items:
        w, h = im.size
        if x + w + pad > width:
            x, y, shelf = pad, y + shelf + pad, 0
        places[name] = (x, y, w, h)
        x += w + pad
        shelf = max(shelf, h)
    height = y + shelf + pad
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, im in items:
        px, py, _, _ = places[name]
        page.alpha_composite(im, (px, py))
    return page, places


def write_json(rel, doc):
    with open(out_path(rel), "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


class Skeleton:
    """The skeleton + atlas format."""

    def __init__(self, width, height):
        self.size = (width, height)
        self.bones = [{"name": "root"}]
        self.slots = []
        self.skin = {}
        self.regions = {}
        self.animations = {}

    def element(self, name, picture, x, y, alpha=1.0, parent="root", scale=1.0):
        self.bones.append({"name": name + "_at", "parent": parent, "x": x, "y": y})
        self.bones.append({"name": name, "parent": name + "_at"})
        self.regions[name] = picture
        slot = {"name": name, "bone": name, "attachment": name}
        if alpha != 1.0:
            slot["color"] = "FFFFFF%02X" % int(round(alpha * 255))
        self.slots.append(slot)
        w, h = picture.size
        self.skin[name] = {name: {"width": w, "height": h, "scaleX": scale, "scaleY": scale}}

    def animation(self, name):
        anim = self.animations.setdefault(name, {"bones": {}, "slots": {}})
        return anim

    def keys(self, anim, bone, kind, keys):
        tl = self.animation(anim)["bones"].setdefault(bone, {})
        out = []
        for k in keys:
            t, v = k[0], k[1]
            key = {"time": round(t, 4)}
            if kind == "rotate":
                key["angle"] = v
            else:
                key["x"], key["y"] = v
            if len(k) > 2 and k[2] == "stepped":
                key["curve"] = "stepped"
            out.append(key)
        tl[kind] = out

    def alpha(self, anim, slot, keys):
        tl = self.animation(anim)["slots"].setdefault(slot, {})
        tl["color"] = [{"time": round(t, 4), "color": "FFFFFF%02X" % int(round(a * 255))} for t, a in keys]

    def write(self, base):
        folder, name = base.rsplit("/", 1)
        page, places = pack(self.regions)
        page.save(out_path(base + ".png"), optimize=True)
        lines = [name + ".png", "size: %d,%d" % page.size, "format: RGBA8888",
                 "filter: Linear,Linear", "repeat: none"]
        for region in sorted(places):
            x, y, w, h = places[region]
            lines += [region, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                      "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
        with open(out_path(base + ".atlas"), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
        doc = {"skeleton": {"width": self.size[0], "height": self.size[1]}, "bones": self.bones,
               "slots": self.slots, "skins": {"default": self.skin}, "animations": self.animations}
        write_json(base + ".json", doc)


def sparkle(size=44, color=(255, 246, 180)):
    img = canvas(size, size)
    c = size / 2
    pts = star_points(c, c, size * 0.48, size * 0.1, n=4)
    m = polygon(img, pts, color + (255,))
    halo = m.filter(ImageFilter.GaussianBlur(s(3)))
    fill_mask(img, halo, color + (120,))
    fill_mask(img, ellipse_mask(img.size, box(c - 3, c - 3, c + 3, c + 3)), (255, 255, 255, 255))
    return finish(img, size, size)


def ring(size, width, color=(255, 255, 255)):
    img = canvas(size, size)
    outer = ellipse_mask(img.size, box(2, 2, size - 2, size - 2))
    inner = ellipse_mask(img.size, box(2 + width, 2 + width, size - 2 - width, size - 2 - width))
    m = Image.composite(Image.new("L", img.size, 0), outer, inner)
    fill_mask(img, m.filter(ImageFilter.GaussianBlur(s(1.5))), color + (230,))
    return finish(img, size, size)


def word_banner(colors, w, h):
    """The banner under a result's word; the game writes the word over it in the player's language."""
    img = canvas(w, h)
    glossy_rr(img, (4, 4, w - 4, h - 6), (h - 10) / 2, colors, border=3)
    return finish(img, w, h)


# The three mode buttons: 220 x 280 points; the game places each animation's origin at
# (button x - 25, bottom + 5) for classic and (button x - 15, bottom + 10) for level and top.
MODE_ORIGIN = {"classic": (25, 140 - 5), "level": (15, 140 - 10), "top": (15, 140 - 10)}
ICON_OFFSET = 140 - pictures.MODE_ICON_CENTER[1]


def mode_animation(key, card, icon, base):
    sk = Skeleton(220, 280)
    cx, cy = MODE_ORIGIN[key]
    sk.element("card", card, cx, cy)
    sk.element("icon", icon, 0, ICON_OFFSET, parent="card")
    sk.element("star1", sparkle(), 78, 120, alpha=0.0, parent="card")
    sk.element("star2", sparkle(34), -84, 40, alpha=0.0, parent="card")
    sk.keys("idle", "card", "scale", [(0, (1, 1)), (1.0, (1.03, 1.03)), (2.0, (1, 1))])
    sk.keys("idle", "icon", "translate", [(0, (0, 0)), (1.0, (0, 7)), (2.0, (0, 0))])
    sk.keys("idle", "icon", "rotate", [(0, 0), (0.5, 4), (1.5, -4), (2.0, 0)])
    sk.keys("idle", "star1", "scale", [(0, (0.4, 0.4)), (0.35, (1.1, 1.1)), (0.7, (0.4, 0.4)), (2.0, (0.4, 0.4))])
    sk.keys("idle", "star1", "rotate", [(0, 0), (0.7, 90), (2.0, 90)])
    sk.alpha("idle", "star1", [(0, 0), (0.35, 1), (0.7, 0), (2.0, 0)])
    sk.keys("idle", "star2", "scale", [(0, (0.4, 0.4)), (1.0, (0.4, 0.4)), (1.3, (1.1, 1.1)), (1.6, (0.4, 0.4)), (2.0, (0.4, 0.4))])
    sk.alpha("idle", "star2", [(0, 0), (1.0, 0), (1.3, 1), (1.6, 0), (2.0, 0)])
    sk.keys("click", "card", "scale", [(0, (1, 1)), (0.08, (0.9, 0.9)), (0.2, (1.08, 1.08)), (0.32, (1, 1))])
    sk.keys("click", "icon", "rotate", [(0, 0), (0.08, -8), (0.2, 8), (0.32, 0)])
    sk.keys("click", "icon", "translate", [(0, (0, 0)), (0.32, (0, 0))])
    sk.alpha("click", "star1", [(0, 1), (0.32, 0)])
    sk.keys("click", "star1", "scale", [(0, (0.6, 0.6)), (0.32, (1.4, 1.4))])
    sk.alpha("click", "star2", [(0, 1), (0.32, 0)])
    sk.keys("click", "star2", "scale", [(0, (0.6, 0.6)), (0.32, (1.4, 1.4))])
    sk.write(base)


def choitiep():
    # On the 150 x 150 resume button: the origin sits at ((150 - width) / 2, 20) in the button.
    sk = Skeleton(150, 150)
    cx, cy = 75, 77 - 20
    sk.element("ring1", ring(150, 7), cx, cy, alpha=0.0)
    sk.element("ring2", ring(150, 5), cx, cy, alpha=0.0)
    sk.element("star1", sparkle(40), cx + 50, cy + 48, alpha=0.0)
    sk.element("star2", sparkle(30), cx - 56, cy - 40, alpha=0.0)
    a = "choitiep"
    # The shine, then 3 s at rest before the loop begins again: the pause screen asks for that
    # pause after each shine, and on the track it plays on only the timeline itself can hold it.
    sk.keys(a, "ring1", "scale", [(0, (0.9, 0.9)), (0.8, (1.35, 1.35)), (4.6, (1.35, 1.35))])
    sk.alpha(a, "ring1", [(0, 0.9), (0.8, 0), (4.6, 0)])
    sk.keys(a, "ring2", "scale", [(0, (0.9, 0.9)), (0.35, (0.9, 0.9)), (1.15, (1.3, 1.3)), (4.6, (1.3, 1.3))])
    sk.alpha(a, "ring2", [(0, 0), (0.35, 0.8), (1.15, 0), (4.6, 0)])
    sk.keys(a, "star1", "scale", [(0, (0.3, 0.3)), (0.4, (1.1, 1.1)), (0.8, (0.3, 0.3)), (4.6, (0.3, 0.3))])
    sk.alpha(a, "star1", [(0, 0), (0.4, 1), (0.8, 0), (4.6, 0)])
    sk.keys(a, "star2", "scale", [(0, (0.3, 0.3)), (0.8, (0.3, 0.3)), (1.1, (1.1, 1.1)), (1.4, (0.3, 0.3)), (4.6, (0.3, 0.3))])
    sk.alpha(a, "star2", [(0, 0), (0.8, 0), (1.1, 1), (1.4, 0), (4.6, 0)])
    sk.write("armature/Choitiep/skeleton")


def button_glint():
    # On the 96 x 96 round buttons; the origin is the bottom centre of the button.
    sk = Skeleton(96, 96)
    sk.element("ring", ring(100, 6), 0, 50, alpha=0.0)
    sk.element("star", sparkle(34), 30, 80, alpha=0.0)
    a = "button"
    # The glint, then 2 s at rest (see choitiep above).
    sk.keys(a, "ring", "scale", [(0, (0.9, 0.9)), (0.7, (1.3, 1.3)), (3.5, (1.3, 1.3))])
    sk.alpha(a, "ring", [(0, 0.8), (0.7, 0), (3.5, 0)])
    sk.keys(a, "star", "scale", [(0, (0.3, 0.3)), (0.3, (0.3, 0.3)), (0.6, (1, 1)), (0.9, (0.3, 0.3)), (3.5, (0.3, 0.3))])
    sk.keys(a, "star", "rotate", [(0, 0), (0.3, 0), (0.9, -90), (3.5, -90)])
    sk.alpha(a, "star", [(0, 0), (0.3, 0), (0.6, 1), (0.9, 0), (3.5, 0)])
    sk.write("armature/button/skeleton")


def rays_picture():
    w = h = 300
    img = canvas(w, h)
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        pts = [(s(w / 2), s(h / 2)), (s(w / 2 + 200 * math.cos(a0)), s(h / 2 + 200 * math.sin(a0))),
               (s(w / 2 + 200 * math.cos(a1)), s(h / 2 + 200 * math.sin(a1)))]
        polygon(img, pts, (255, 220, 100, 150))
    g = finish(img, w, h)
    fade = Image.new("L", (w, h), 0)
    ImageDraw.Draw(fade).ellipse([20, 20, w - 20, h - 20], fill=255)
    fade = fade.filter(ImageFilter.GaussianBlur(30))
    g.putalpha(Image.composite(g.getchannel("A"), Image.new("L", (w, h), 0), fade))
    return g


def thang():
    # The origin is 40 points above the bottom of the win place of the result panel.
    sk = Skeleton(320, 200)
    sk.element("rays", rays_picture(), 0, 92, alpha=0.0)
    sk.element("trophy", emoji("\U0001F3C6", 104), 0, 96)
    for i, (x, y) in enumerate(((-100, 130), (104, 118), (-74, 40), (90, 52))):
        sk.element("star%d" % i, sparkle(40 if i < 2 else 30), x, y, alpha=0.0)
    sk.element("word", word_banner(GREEN, 230, 54), 0, 20)
    a = "thang"
    sk.alpha(a, "rays", [(0, 0), (0.4, 1), (1.8, 1)])
    sk.keys(a, "rays", "rotate", [(0, 0), (1.8, -60)])
    sk.keys(a, "rays", "scale", [(0, (0.5, 0.5)), (0.4, (1, 1)), (1.8, (1, 1))])
    sk.keys(a, "trophy", "scale", [(0, (0, 0)), (0.3, (1.25, 1.25)), (0.45, (0.92, 0.92)), (0.6, (1, 1)), (1.8, (1, 1))])
    sk.keys(a, "trophy", "rotate", [(0, -30), (0.3, 6), (0.45, -3), (0.6, 0), (1.8, 0)])
    sk.keys(a, "word", "scale", [(0, (0, 0)), (0.45, (0, 0)), (0.7, (1.15, 1.15)), (0.85, (1, 1)), (1.8, (1, 1))])
    for i in range(4):
        t0 = 0.35 + i * 0.12
        sk.alpha(a, "star%d" % i, [(0, 0), (t0, 0), (t0 + 0.2, 1), (t0 + 0.7, 1), (t0 + 1.0, 0.6)])
        sk.keys(a, "star%d" % i, "scale", [(0, (0, 0)), (t0, (0, 0)), (t0 + 0.2, (1.2, 1.2)), (t0 + 0.4, (0.9, 0.9)), (1.8, (0.9, 0.9))])
        sk.keys(a, "star%d" % i, "rotate", [(0, 0), (t0, 0), (1.8, 120 if i % 2 else -120)])
    sk.write("armature/thang/Thang")


def thua():
    # The origin is 40 points above the bottom of the lose place of the result panel.
    sk = Skeleton(300, 170)
    sk.element("cloud", pictures_cloud(), 0, 96, alpha=0.0)
    for i, x in enumerate((-50, 0, 50)):
        sk.element("drop%d" % i, emoji("\U0001F4A7", 22), x, 60, alpha=0.0)
    sk.element("clock", emoji("\u23F0", 86), 0, 84)
    sk.element("word", word_banner(RED, 240, 54), 0, 8)
    a = "thua"
    sk.alpha(a, "cloud", [(0, 0), (0.4, 1), (2.0, 1)])
    sk.keys(a, "cloud", "translate", [(0, (0, 30)), (0.4, (0, 0)), (2.0, (0, 0))])
    sk.keys(a, "clock", "scale", [(0, (0, 0)), (0.3, (1.1, 1.1)), (0.45, (1, 1)), (2.0, (1, 1))])
    sk.keys(a, "clock", "rotate", [(0, 0), (0.45, 0), (0.55, 12), (0.65, -12), (0.75, 10), (0.85, -10),
                                    (0.95, 6), (1.05, -6), (1.15, 0), (2.0, 0)])
    sk.keys(a, "word", "translate", [(0, (0, 60)), (0.5, (0, 60)), (0.8, (0, -6)), (0.95, (0, 0)), (2.0, (0, 0))])
    sk.alpha(a, "word", [(0, 0), (0.5, 0), (0.7, 1), (2.0, 1)])
    for i in range(3):
        t0 = 0.6 + i * 0.25
        sk.alpha(a, "drop%d" % i, [(0, 0), (t0, 0), (t0 + 0.1, 1), (t0 + 0.6, 0), (2.0, 0)])
        sk.keys(a, "drop%d" % i, "translate", [(0, (0, 0)), (t0, (0, 0)), (t0 + 0.6, (0, -40)), (2.0, (0, -40))])
    sk.write("armature/thua/Thua")


def pictures_cloud():
    w, h = 200, 110
    img = canvas(w, h)
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    for cx, cy, r in ((60, 66, 38), (100, 50, 46), (144, 66, 38), (100, 76, 32)):
        d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=255)
    fill_mask(img, m.filter(ImageFilter.MaxFilter(s(2.5) * 2 + 1)), (110, 112, 130))
    from common import gradient
    fill_mask(img, m, gradient(img.size, (232, 234, 244), (178, 182, 200)))
    return finish(img, w, h)


def logo_tile(ch):
    t = pictures.tile_picture(0, 2.0)
    tile = t.copy()
    tile.alpha_composite(emoji(ch, 84), (12, 12))
    return tile


def logo():
    """The studio logo in the armature format: two matching tiles slide together, a link
    flashes, the name pops up, and everything fades out by the end (2.5 s at 24 frames/s)."""
    wordmark = canvas(760, 170)
    pictures.title_art(wordmark, 380, 85, 100)
    link = canvas(120, 16)
    fill_mask(link, rr_mask(link.size, box(0, 2, 120, 14), s(6)), (255, 214, 80, 255))
    fill_mask(link, rr_mask(link.size, box(4, 5, 116, 10), s(3)), (255, 255, 255, 255))
    regions = {
        "tileL": logo_tile("\U0001F98A"), "tileR": logo_tile("\U0001F98A"),
        "link": finish(link, 120, 16), "burst": ring(220, 10, (255, 200, 80)),
        "word": finish(wordmark, 760, 170),
        "spark": sparkle(60),
    }
    page, places = pack(regions)
    page.save(out_path("armature/LogoStudio/Logo33_tex.png"), optimize=True)
    write_json("armature/LogoStudio/Logo33_tex.json", {
        "name": "Logo33", "imagePath": "Logo33_tex.png", "width": page.size[0], "height": page.size[1],
        "SubTexture": [{"name": n, "x": x, "y": y, "width": w, "height": h}
                       for n, (x, y, w, h) in sorted(places.items())]})

    order = ["burst", "link", "tileL", "tileR", "word", "spark"]
    bones = [{"name": "root", "transform": {}}]
    for n in order:
        bones.append({"name": n, "parent": "root", "transform": {}})
    slots = [{"name": n, "parent": n, "color": {"aM": 0}} for n in order]
    skin = [{"slot": [{"name": n, "display": [{"name": n, "transform": {}}]} for n in order]}]

    total = 60

    def keys(points, make):
        """(frame, value) points to frame lists: each key tweens to the next over its length."""
        out = []
        for i, (frame, value) in enumerate(points):
            nxt = points[i + 1][0] if i + 1 < len(points) else total
            key = make(value)
            key["duration"] = nxt - frame
            key["tweenEasing"] = 0 if i + 1 < len(points) else None
            out.append(key)
        return out

    def xy(v):
        return {"x": v[0], "y": v[1]} if isinstance(v, tuple) else {"x": v, "y": v}

    def bone(name, move=None, turn=None, size=None):
        b = {"name": name}
        if move:
            b["translateFrame"] = keys([(f, (x, 0)) for f, x in move], xy)
        if turn:
            b["rotateFrame"] = keys(turn, lambda v: {"rotate": v})
        if size:
            b["scaleFrame"] = keys(size, xy)
        return b

    bone_tl = [
        bone("tileL", move=[(0, -420), (10, -110), (20, -110), (26, 0)],
             size=[(0, 1), (16, 1), (20, 1.15), (26, 0.2)]),
        bone("tileR", move=[(0, 420), (10, 110), (20, 110), (26, 0)],
             size=[(0, 1), (16, 1), (20, 1.15), (26, 0.2)]),
        bone("link", size=[(0, (0, 1)), (10, (0, 1)), (16, (1, 1))]),
        bone("burst", size=[(0, 0.2), (22, 0.2), (34, 2.6)]),
        bone("word", size=[(0, 0.4), (22, 0.4), (28, 1.1), (32, 1)]),
        bone("spark", move=[(0, -340), (30, -340), (40, 340)], turn=[(0, 0), (30, 0), (40, 180)]),
    ]
    slot_tl = []
    for name, points in (
            ("tileL", [(0, 0), (6, 100), (20, 100), (26, 0)]),
            ("tileR", [(0, 0), (6, 100), (20, 100), (26, 0)]),
            ("link", [(0, 0), (10, 0), (12, 100), (18, 100), (22, 0)]),
            ("burst", [(0, 0), (22, 0), (23, 90), (34, 0)]),
            ("word", [(0, 0), (22, 0), (28, 100), (50, 100), (60, 0)]),
            ("spark", [(0, 0), (30, 0), (31, 100), (40, 100), (42, 0)])):
        slot_tl.append({"name": name, "colorFrame": keys(points, lambda v: {"value": {"aM": v}})})
    # Everything moves along one horizontal line, so the picture is the same whichever way y points.
    doc = {"name": "Logo33", "frameRate": 24, "armature": [{
        "name": "Logo33", "bone": bones, "slot": slots, "skin": skin,
        "animation": [{"name": "1", "duration": total, "playTimes": 1, "bone": bone_tl, "slot": slot_tl,
                       "frame": [{"duration": 34}, {"duration": 26, "events": [{"name": "shown"}]}]}],
    }]}
    write_json("armature/LogoStudio/Logo33_ske.json", doc)


def main():
    parts = pictures.mode_buttons()
    mode_animation("classic", *parts["classic"], "armature/Classic_bt/Classic")
    mode_animation("level", *parts["level"], "armature/Level_bt/Level")
    mode_animation("top", *parts["top"], "armature/Top_bt/Top")
    choitiep()
    button_glint()
    thang()
    thua()
    logo()


if __name__ == "__main__":
    main()
