"""Draws mock-ups of the screen files as the game would lay them out (relative layout, then the
custom-property scaling rule), for a look-over at several window shapes. Not shipped.

Usage: mockup.py OUTDIR [WIDTHxHEIGHT ...]
"""
import json
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFont

from common import ASSETS, ROBOTO

DESIGN_W, DESIGN_H = 1280, 720
_pictures = {}


def picture(rel):
    if rel not in _pictures:
        _pictures[rel] = Image.open(os.path.join(ASSETS, rel)).convert("RGBA")
    return _pictures[rel]


def load(rel):
    with open(os.path.join(ASSETS, rel), encoding="utf-8") as f:
        return json.load(f)["root"]


def content_size(n):
    if "size" in n:
        return list(n["size"])
    pic = n.get("image") or n.get("normal")
    if pic and n["type"] in ("sprite", "image", "button", "loadingbar", "particle"):
        return list(picture(pic).size)
    return [0, 0]


def layout(n, parent_size):
    n["_size"] = content_size(n)
    n["_pos"] = list(n.get("position", [0, 0]))
    lay = n.get("layout")
    if lay and parent_size:
        if "percentSize" in lay:
            n["_size"] = [parent_size[0] * lay["percentSize"][0], parent_size[1] * lay["percentSize"][1]]
        if "percentPosition" in lay:
            n["_pos"] = [parent_size[0] * lay["percentPosition"][0], parent_size[1] * lay["percentPosition"][1]]
    for c in n.get("children", []):
        layout(c, n["_size"])


def scale_rule(n, vis):
    uniform = min(vis[0] / DESIGN_W, 1)
    sx, sy = n.get("scale", [1, 1])
    prop = n.get("customProperty")
    if prop == "":
        sx = sy = uniform
    elif prop == "scale":
        sx, sy = vis[0] / DESIGN_W, vis[1] / DESIGN_H
    elif prop == "scaleX":
        sx = uniform
    elif prop == "scaleY":
        sy = uniform
    n["_scale"] = [sx, sy]
    for c in n.get("children", []):
        scale_rule(c, vis)


def default_anchor(n):
    return [0, 0] if n["type"] in ("node", "panel") else [0.5, 0.5]


def fonts(path, size):
    full = os.path.join(ASSETS, path) if path.startswith("res/") else ROBOTO
    return ImageFont.truetype(full, max(1, int(round(size))))


def draw_text(img, rect, n, ws, txt=None, size=None, color=None):
    txt = n.get("text", "") if txt is None else txt
    if not txt:
        return
    f = fonts(n.get("font", "res/Font/Roboto-Regular.ttf"), (size or n.get("fontSize", 24)) * ws[1])
    x0, y0, x1, y1 = rect
    h_al = n.get("hAlign", "center")
    ax = {"left": ("l", x0), "center": ("m", (x0 + x1) / 2), "right": ("r", x1)}[h_al]
    d = ImageDraw.Draw(img)
    ol = n.get("outline")
    d.multiline_text((ax[1], (y0 + y1) / 2), txt, font=f, anchor=ax[0] + "m", align=h_al,
                     fill=tuple(color or n.get("textColor", [255, 255, 255])),
                     stroke_width=int(ol[3] * ws[1]) if ol else 0,
                     stroke_fill=tuple(ol[:3]) if ol else None)


def blit(img, pic, rect, scale9=None):
    x0, y0, x1, y1 = [int(round(v)) for v in rect]
    w, h = max(1, x1 - x0), max(1, y1 - y0)
    img.alpha_composite(pic.resize((w, h), Image.LANCZOS), (x0, y0)) if x0 >= 0 and y0 >= 0 else \
        paste_clipped(img, pic.resize((w, h), Image.LANCZOS), x0, y0)


def paste_clipped(img, pic, x, y):
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    layer.paste(pic, (x, y))
    img.alpha_composite(layer)


def draw(img, n, origin, scale, vis_h, overrides):
    if not n.get("visible", True) or n.get("name") in overrides.get("hide", ()):
        return
    ws = [scale[0] * n["_scale"][0], scale[1] * n["_scale"][1]]
    anchor = n.get("anchor", default_anchor(n))
    px = origin[0] + n["_pos"][0] * scale[0]
    py = origin[1] + n["_pos"][1] * scale[1]
    w, h = n["_size"][0] * ws[0], n["_size"][1] * ws[1]
    bl = (px - anchor[0] * w, py - anchor[1] * h)
    rect = (bl[0], vis_h - (bl[1] + h), bl[0] + w, vis_h - bl[1])
    t = n["type"]
    opacity = n.get("opacity", 255)
    if t == "panel" and "backgroundColor" in n:
        ImageDraw.Draw(img).rectangle(rect, fill=tuple(n["backgroundColor"]))
    elif t in ("image", "sprite", "particle") and n.get("image"):
        pic = picture(n["image"])
        if opacity < 255:
            pic = pic.copy()
            pic.putalpha(pic.getchannel("A").point(lambda v: v * opacity // 255))
        blit(img, pic, rect)
    elif t == "button":
        blit(img, picture(n["normal"]), rect)
        title_rect = (rect[0], rect[1] - 4 * ws[1], rect[2], rect[3] - 4 * ws[1])
        draw_text(img, title_rect, dict(n, outline=[0, 0, 0, 2]) if n.get("text") else n, ws)
    elif t == "loadingbar":
        pct = overrides.get("percent", {}).get(n.get("name"), n.get("percent", 0))
        pic = picture(n["image"])
        cw = int(pic.size[0] * pct / 100)
        if cw > 0:
            part = pic.crop((0, 0, cw, pic.size[1]))
            blit(img, part, (rect[0], rect[1], rect[0] + (rect[2] - rect[0]) * pct / 100, rect[3]))
    elif t in ("text", "textfield"):
        txt = overrides.get("text", {}).get(n.get("name"))
        draw_text(img, rect, n, ws, txt)
    for c in sorted(n.get("children", []), key=lambda c: c.get("zOrder", 0)):
        draw(img, c, bl, ws, vis_h, overrides)
    for extra in overrides.get("after", {}).get(n.get("name"), []):
        extra(img, bl, ws, vis_h)


def render(img, rel, vis, overrides=None):
    root = load(rel)
    root["_size"] = list(vis)
    for c in root.get("children", []):
        layout(c, vis)
        scale_rule(c, vis)
    root["_pos"], root["_scale"] = [vis[0] / 2, vis[1] / 2], [1, 1]
    root["anchor"] = [0.5, 0.5]
    draw(img, root, (0, 0), (1, 1), vis[1], overrides or {})
    return root


def find(n, name):
    for c in n.get("children", []):
        if c.get("name") == name:
            return c
        r = find(c, name)
        if r:
            return r
    return None


def board(img, vis, rows, cols):
    rnd = random.Random(rows * 100 + cols)
    k = rnd.randint(0, 2)
    x0 = int(vis[0] * 0.5) - (cols // 2) * 62 + 31
    y0 = int(vis[1] * 0.5) + (rows // 2) * 68 - 14
    bg = picture("res/Game/Piece/BG%d.png" % k)
    for r in range(2, rows - 2):
        for c in range(2, cols - 2):
            if rnd.random() < 0.12:
                continue
            x, y = x0 + 62 * c, y0 - 68 * r
            tile = bg.copy()
            pic = picture("res/Game/Piece/piece%d.png" % rnd.randint(1, 36))
            pic = pic.resize((round(pic.size[0] * 0.7), round(pic.size[1] * 0.7)), Image.LANCZOS)
            tile.alpha_composite(pic, (int(31 - 4 - pic.size[0] / 2), int(34 - 4 - pic.size[1] / 2)))
            paste_clipped(img, tile, int(x - 31), int(vis[1] - y - 34))


def fog(img):
    img.alpha_composite(Image.new("RGBA", img.size, (0, 0, 0, 150)))


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    sizes = [tuple(int(v) for v in a.split("x")) for a in sys.argv[2:]] or [(1280, 720), (960, 720), (1440, 720)]
    for vis in sizes:
        tag = "%dx%d" % vis
        for rel in ("res/GUILogo.csb", "res/GUILoading.csb"):
            img = Image.new("RGBA", vis, (0, 0, 0, 255))
            render(img, rel, vis, {"percent": {"loadingBar": 50}})
            img.save(os.path.join(outdir, "%s-%s.png" % (os.path.basename(rel)[:-4], tag)))
        img = Image.new("RGBA", vis, (0, 0, 0, 255))
        render(img, "res/GUIGame.csb", vis)
        img.save(os.path.join(outdir, "GUIGame-menu-%s.png" % tag))
        play = Image.new("RGBA", vis, (0, 0, 0, 255))
        render(play, "res/GUIGame.csb", vis, {"hide": ("btnClassic", "btnLevel", "btnTop"),
                                             "percent": {"loadingBar": 70},
                                             "text": {"txtLevel": "Level: 12", "txtScore": "12.340"}})
        board(play, vis, 13, 20)
        play.save(os.path.join(outdir, "GUIGame-play-%s.png" % tag))
        for rel, texts in (("res/GUIPause.csb", {}),
                           ("res/GUIKetQua.csb", {"level": "4", "score": "240", "bonus": "37", "sum": "277"}),
                           ("res/GUIDialog.csb", {"txtMsg": "If you use this function, an advertising will appear. Do you agree?"})):
            img = play.copy()
            fog(img)
            render(img, rel, vis, {"text": texts, "hide": ("imgBGLose",)})
            img.save(os.path.join(outdir, "%s-%s.png" % (os.path.basename(rel)[:-4], tag)))


if __name__ == "__main__":
    main()
