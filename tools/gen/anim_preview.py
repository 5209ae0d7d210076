"""Poses the skeletal animations at a few moments and draws them side by side (not shipped).

Usage: anim_preview.py OUTDIR
Keys are read as offsets from the set-up pose (translate, rotate) and factors of it (scale).
"""
import json
import math
import os
import sys

from PIL import Image, ImageDraw

from common import ASSETS


def lerp_keys(keys, t, fields):
    if not keys:
        return None
    if t <= keys[0]["time"]:
        return [keys[0].get(f, 0) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t < b["time"]:
            if a.get("curve") == "stepped":
                return [a.get(f, 0) for f in fields]
            u = (t - a["time"]) / (b["time"] - a["time"])
            return [a.get(f, 0) + (b.get(f, 0) - a.get(f, 0)) * u for f in fields]
    return [keys[-1].get(f, 0) for f in fields]


def mat_mul(a, b):
    return [a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5]]


def local(x, y, rot_deg, sx, sy):
    r = math.radians(rot_deg)
    c, s = math.cos(r), math.sin(r)
    return [c * sx, -s * sy, x, s * sx, c * sy, y]


def draw_region(img, pic, m, alpha, origin, y_up):
    """m maps the region's centred local space to world space (y up when y_up)."""
    w, h = pic.size
    to_local = [1, 0, -w / 2, 0, -1 if y_up else 1, h / 2 if y_up else -h / 2]
    full = mat_mul(m, to_local)
    flip = [1, 0, origin[0], 0, -1 if y_up else 1, origin[1]]
    full = mat_mul(flip, full)
    a, b, c, d, e, f = full
    det = a * e - b * d
    if abs(det) < 1e-6:
        return
    inv = [e / det, -b / det, (b * f - c * e) / det, -d / det, a / det, (c * d - a * f) / det]
    if alpha < 1:
        pic = pic.copy()
        pic.putalpha(pic.getchannel("A").point(lambda v: int(v * alpha)))
    layer = pic.transform(img.size, Image.AFFINE, inv, Image.BILINEAR)
    img.alpha_composite(layer)


def skeleton_frame(base, anim, t, size):
    doc = json.load(open(os.path.join(ASSETS, base + ".json")))
    atlas = open(os.path.join(ASSETS, base + ".atlas")).read().splitlines()
    page = Image.open(os.path.join(os.path.dirname(os.path.join(ASSETS, base)), atlas[0])).convert("RGBA")
    regions, name = {}, None
    for line in atlas[5:]:
        if not line.startswith(" "):
            name = line
        elif "xy:" in line:
            regions.setdefault(name, {})["xy"] = [int(v) for v in line.split(":")[1].split(",")]
        elif "size:" in line:
            regions.setdefault(name, {})["size"] = [int(v) for v in line.split(":")[1].split(",")]
    tl = doc["animations"].get(anim, {}) if anim else {}
    world = {}
    for b in doc["bones"]:
        btl = tl.get("bones", {}).get(b["name"], {})
        x, y = b.get("x", 0), b.get("y", 0)
        rot = b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        v = lerp_keys(btl.get("translate"), t, ["x", "y"])
        if v:
            x, y = x + v[0], y + v[1]
        v = lerp_keys(btl.get("rotate"), t, ["angle"])
        if v:
            rot += v[0]
        v = lerp_keys(btl.get("scale"), t, ["x", "y"])
        if v:
            sx, sy = sx * v[0], sy * v[1]
        m = local(x, y, rot, sx, sy)
        world[b["name"]] = mat_mul(world[b["parent"]], m) if "parent" in b else m
    img = Image.new("RGBA", size, (120, 170, 200, 255))
    origin = (size[0] / 2, size[1] * 0.8)
    for slot in doc["slots"]:
        att = slot.get("attachment")
        if not att:
            continue
        alpha = int(slot.get("color", "FFFFFFFF")[6:8], 16) / 255
        ctl = tl.get("slots", {}).get(slot["name"], {}).get("color")
        if ctl:
            keys = [{"time": k["time"], "a": int(k["color"][6:8], 16) / 255} for k in ctl]
            alpha = lerp_keys(keys, t, ["a"])[0]
        a = doc["skins"]["default"][slot["name"]][att]
        r = regions[a.get("name", att)]
        pic = page.crop((r["xy"][0], r["xy"][1], r["xy"][0] + r["size"][0], r["xy"][1] + r["size"][1]))
        m = mat_mul(world[slot["bone"]], local(a.get("x", 0), a.get("y", 0), a.get("rotation", 0),
                                               a.get("scaleX", 1), a.get("scaleY", 1)))
        draw_region(img, pic, m, alpha, origin, True)
    d = ImageDraw.Draw(img)
    d.line([origin[0] - 6, origin[1], origin[0] + 6, origin[1]], fill=(255, 0, 0))
    d.line([origin[0], origin[1] - 6, origin[0], origin[1] + 6], fill=(255, 0, 0))
    return img


def armature_frame(t_frames, size):
    base = os.path.join(ASSETS, "armature/LogoStudio/Logo33")
    ske = json.load(open(base + "_ske.json"))
    tex = json.load(open(base + "_tex.json"))
    page = Image.open(os.path.join(os.path.dirname(base), tex["imagePath"])).convert("RGBA")
    subs = {st["name"]: st for st in tex["SubTexture"]}
    arm = ske["armature"][0]
    anim = arm["animation"][0]

    def sample(frames, fields):
        keys, at = [], 0
        for f in frames:
            k = {"time": at}
            for fld in fields:
                k[fld] = f.get(fld, f.get("value", {}).get(fld, 0))
            if f.get("tweenEasing") is None:
                k["curve"] = "stepped"
            keys.append(k)
            at += f["duration"]
        return lerp_keys(keys, t_frames, fields)

    bt = {b["name"]: b for b in anim["bone"]}
    st = {s["name"]: s for s in anim["slot"]}
    world = {}
    for b in arm["bone"]:
        tr = b.get("transform", {})
        x, y, rot = tr.get("x", 0), tr.get("y", 0), tr.get("skX", 0)
        sx, sy = tr.get("scX", 1), tr.get("scY", 1)
        if b["name"] in bt:
            tb = bt[b["name"]]
            if "translateFrame" in tb:
                v = sample(tb["translateFrame"], ["x", "y"])
                x, y = x + v[0], y + v[1]
            if "rotateFrame" in tb:
                rot += sample(tb["rotateFrame"], ["rotate"])[0]
            if "scaleFrame" in tb:
                v = sample(tb["scaleFrame"], ["x", "y"])
                sx, sy = sx * v[0], sy * v[1]
        m = local(x, y, rot, sx, sy)
        world[b["name"]] = mat_mul(world[b["parent"]], m) if b.get("parent") else m
    img = Image.new("RGBA", size, (255, 248, 232, 255))
    origin = (size[0] / 2, size[1] / 2)
    for slot in arm["slot"]:
        alpha = slot.get("color", {}).get("aM", 100) / 100
        if slot["name"] in st:
            alpha = sample(st[slot["name"]]["colorFrame"], ["aM"])[0] / 100
        sub = subs[slot["name"]]
        pic = page.crop((sub["x"], sub["y"], sub["x"] + sub["width"], sub["y"] + sub["height"]))
        draw_region(img, pic, world[slot["parent"]], alpha, origin, False)
    return img


def strip(frames):
    w = sum(f.size[0] for f in frames)
    out = Image.new("RGBA", (w, frames[0].size[1]))
    x = 0
    for f in frames:
        out.paste(f, (x, 0))
        x += f.size[0]
    return out


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for base, anim, times, size in (
            ("armature/Classic_bt/Classic", "idle", (0, 0.35, 1.0, 1.3), (300, 340)),
            ("armature/Classic_bt/Classic", "click", (0.08, 0.2), (300, 340)),
            ("armature/Top_bt/Top", "idle", (0, 1.0), (300, 340)),
            ("armature/Choitiep/skeleton", "choitiep", (0, 0.4, 0.8, 1.1), (260, 260)),
            ("armature/button/skeleton", "button", (0, 0.3, 0.6), (200, 200)),
            ("armature/thang/Thang", "thang", (0.15, 0.3, 0.6, 1.0, 1.8), (360, 300)),
            ("armature/thua/Thua", "thua", (0.2, 0.6, 0.9, 1.2, 2.0), (360, 300))):
        strip([skeleton_frame(base, anim, t, size) for t in times]).save(
            os.path.join(outdir, "%s-%s.png" % (os.path.basename(base), anim)))
    strip([armature_frame(f, (900, 300)) for f in (5, 12, 20, 24, 30, 45, 56)]).save(
        os.path.join(outdir, "Logo33.png"))


if __name__ == "__main__":
    main()
