"""Generates every picture under assets/res: loading screen, game screen, pieces, panels, dialog."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from common import (SS, BLUE, CREAM, GREEN, GREY, ORANGE, OUTLINE, PURPLE, RED, SKY, TEXT_DARK,
                    box, canvas, grad_in_rect, ellipse_mask, emoji, fill_mask, finish, glossy_circle, glossy_rr,
                    glow, gradient, paste_center, polygon, rr_mask, s, save, shadow, star_points,
                    text, ROBOTO_BLACK)

# Sections of this file (each starts at a line "# ---- [SECTION] <name> ----"):
#   Piece pictures and their colours
#   Backgrounds
#   The animal pieces
#   The high-contrast pieces
#   Buttons and icons
#   Menu cards and the game screen
#   Panels and dialogs
#   Loading screen
#   Shared pictures and the entry point

# ---- [SECTION] Piece pictures and their colours ----
# The 36 piece pictures, chosen for distinct colours and outlines.
PIECE_EMOJI = [
    "\U0001F436", "\U0001F431", "\U0001F430", "\U0001F98A", "\U0001F43B", "\U0001F43C",
    "\U0001F428", "\U0001F42F", "\U0001F981", "\U0001F42E", "\U0001F437", "\U0001F438",
    "\U0001F435", "\U0001F414", "\U0001F427", "\U0001F424", "\U0001F989", "\U0001F434",
    "\U0001F984", "\U0001F41D", "\U0001F41E", "\U0001F98B", "\U0001F40C", "\U0001F422",
    "\U0001F419", "\U0001F980", "\U0001F420", "\U0001F433", "\U0001F418", "\U0001F992",
    "\U0001F993", "\U0001F994", "\U0001F40D", "\U0001F99C", "\U0001F9A9", "\U0001F432",
]
# Names for the README (same order).
PIECE_NAMES = [
    "dog", "cat", "rabbit", "fox", "bear", "panda", "koala", "tiger", "lion", "cow", "pig",
    "frog", "monkey", "chicken", "penguin", "chick", "owl", "horse", "unicorn", "bee",
    "ladybird", "butterfly", "snail", "turtle", "octopus", "crab", "tropical fish", "whale",
    "elephant", "giraffe", "zebra", "hedgehog", "snake", "parrot", "flamingo", "dragon",
]

TILE_COLORS = [  # face top, face bottom, side, outline
    ((255, 252, 240), (255, 240, 206), (226, 176, 108), (150, 96, 44)),
    ((244, 255, 246), (214, 246, 222), (112, 190, 140), (52, 120, 80)),
    ((244, 250, 255), (212, 232, 252), (110, 160, 216), (44, 88, 150)),
]


# ---- [SECTION] Backgrounds ----
def sky_background(w, h, seed):
    """Sky-to-mint gradient with soft bokeh circles and rolling hills at the bottom."""
    rnd = random.Random(seed)
    img = gradient((w, h), SKY[0], SKY[1])
    bokeh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(bokeh)
    for _ in range(28):
        r = rnd.randint(20, 90)
        x, y = rnd.randint(0, w), rnd.randint(0, int(h * 0.75))
        d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 255, rnd.randint(18, 40)))
    bokeh = bokeh.filter(ImageFilter.GaussianBlur(6))
    img.alpha_composite(bokeh)
    hills = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(hills)
    for base, amp, col, ph in ((0.86, 34, (150, 220, 150, 255), 0.0),
                                (0.92, 26, (112, 196, 120, 255), 1.7)):
        pts = [(0, h)]
        for x in range(0, w + 8, 8):
            pts.append((x, h * base - amp * math.sin(x / w * math.pi * 3 + ph)))
        pts.append((w, h))
        d.polygon(pts, fill=col)
    img.alpha_composite(hills.filter(ImageFilter.GaussianBlur(1)))
    return img


def faint_tiles(img, seed, count, alpha):
    rnd = random.Random(seed)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for _ in range(count):
        x, y = rnd.randint(0, img.size[0]), rnd.randint(0, img.size[1])
        a = rnd.uniform(-0.5, 0.5)
        pts = []
        for dx, dy in ((-22, -25), (22, -25), (22, 25), (-22, 25)):
            pts.append((x + dx * math.cos(a) - dy * math.sin(a), y + dx * math.sin(a) + dy * math.cos(a)))
        d.polygon(pts, fill=(255, 255, 255, alpha))
    img.alpha_composite(layer.filter(ImageFilter.GaussianBlur(1.2)))


def game_background():
    img = sky_background(1280, 720, 7)
    faint_tiles(img, 11, 40, 26)
    save(img.convert("RGB").convert("RGBA"), "res/Game/BG.png")


# ---- [SECTION] The animal pieces ----
def tile(k):
    top, bottom, side, line = TILE_COLORS[k]
    w, h, depth = 62, 68, 7
    img = canvas(w, h)
    side_rect = box(1 + depth, 1 + depth, w - 1, h - 1)
    m = rr_mask(img.size, side_rect, s(9))
    fill_mask(img, m, line)
    m2 = rr_mask(img.size, box(2 + depth, 2 + depth, w - 2, h - 2), s(8))
    fill_mask(img, m2, side)
    for i in range(depth, 0, -1):  # the tile's thickness, a run of offset outlines
        r = box(1 + i, 1 + i, w - 1 - depth + i, h - 1 - depth + i)
        fill_mask(img, rr_mask(img.size, r, s(9)), line)
        r2 = box(2 + i, 2 + i, w - 2 - depth + i, h - 2 - depth + i)
        fill_mask(img, rr_mask(img.size, r2, s(8)), side)
    face = box(1, 1, w - 1 - depth, h - 1 - depth)
    fill_mask(img, rr_mask(img.size, face, s(9)), line)
    inner = box(2.5, 2.5, w - 2.5 - depth, h - 2.5 - depth)
    fill_mask(img, rr_mask(img.size, inner, s(7.5)), grad_in_rect(img, inner, (top, bottom)))
    hi = box(5, 4, w - 5 - depth, 12)
    fill_mask(img, rr_mask(img.size, hi, s(4)), (255, 255, 255, 110))
    save(finish(img, w, h), "res/Game/Piece/BG%d.png" % k)


def pieces():
    for i, ch in enumerate(PIECE_EMOJI, start=1):
        pic = Image.new("RGBA", (72, 72), (0, 0, 0, 0))
        e = emoji(ch, 62)
        sh = Image.new("RGBA", (72, 72), (60, 30, 0, 0))
        m = Image.new("L", (72, 72), 0)
        m.paste(e.getchannel("A").point(lambda v: v * 70 // 255), (5, 7))
        sh.putalpha(m.filter(ImageFilter.GaussianBlur(1.5)))
        pic.alpha_composite(sh)
        pic.alpha_composite(e, (5, 5))
        save(pic, "res/Game/Piece/piece%d.png" % i)


# ---- [SECTION] The high-contrast pieces ----
# The high-contrast set: each picture a silhouette of its own (twelve shapes, each plain, hollow
# or ringed) with its own letter or digit, in near-black and white, so shape alone tells them apart.
CONTRAST_SHAPES = ["circle", "square", "triangle", "triangle_down", "diamond", "pentagon", "hexagon",
                   "octagon", "star", "plus", "cross", "shield"]
CONTRAST_MARKS = "ABCDEFGHJKLMNPQRSTUVWXYZ123456789#&?"
CONTRAST_INK = (20, 20, 28, 255)
CONTRAST_PAPER = (255, 255, 255, 255)


def regular_polygon(n, cx, cy, r, turn=-math.pi / 2):
    return [(cx + r * math.cos(turn + 2 * math.pi * k / n), cy + r * math.sin(turn + 2 * math.pi * k / n))
            for k in range(n)]


def shape_points(name, cx, cy, r):
    if name == "square":
        return [(cx - r * 0.85, cy - r * 0.85), (cx + r * 0.85, cy - r * 0.85), (cx + r * 0.85, cy + r * 0.85),
                (cx - r * 0.85, cy + r * 0.85)]
    if name == "triangle":
        return regular_polygon(3, cx, cy + r * 0.18, r * 1.08)
    if name == "triangle_down":
        return regular_polygon(3, cx, cy - r * 0.18, r * 1.08, math.pi / 2)
    if name == "diamond":
        return regular_polygon(4, cx, cy, r * 1.05)
    if name == "pentagon":
        return regular_polygon(5, cx, cy + r * 0.05, r)
    if name == "hexagon":
        return regular_polygon(6, cx, cy, r, 0)
    if name == "octagon":
        return regular_polygon(8, cx, cy, r, math.pi / 8)
    if name == "star":
        outer, inner = regular_polygon(5, cx, cy + r * 0.08, r * 1.1), regular_polygon(5, cx, cy + r * 0.08, r * 0.5, math.pi / 2)
        return [p for pair in zip(outer, [inner[(k + 3) % 5] for k in range(5)]) for p in pair]
    if name in ("plus", "cross"):
        a, b = r * 0.95, r * 0.36
        pts = [(-b, -a), (b, -a), (b, -b), (a, -b), (a, b), (b, b), (b, a), (-b, a), (-b, b), (-a, b), (-a, -b), (-b, -b)]
        t = math.pi / 4 if name == "cross" else 0
        return [(cx + x * math.cos(t) - y * math.sin(t), cy + x * math.sin(t) + y * math.cos(t)) for x, y in pts]
    if name == "shield":
        return [(cx - r * 0.85, cy - r * 0.9), (cx + r * 0.85, cy - r * 0.9), (cx + r * 0.85, cy + r * 0.1),
                (cx, cy + r * 1.0), (cx - r * 0.85, cy + r * 0.1)]
    return None


def draw_shape(draw, name, cx, cy, r, fill):
    points = shape_points(name, cx, cy, r)
    if points is None:
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=fill)
    else:
        draw.polygon(points, fill=fill)


def contrast_piece(index):
    big = 4
    size = 72 * big
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    name = CONTRAST_SHAPES[index % len(CONTRAST_SHAPES)]
    style = index // len(CONTRAST_SHAPES)
    cx, cy, r = size / 2, size / 2, size * 0.44
    # A white halo first, so the black edge stands out on any tile.
    draw_shape(draw, name, cx, cy, r + 3 * big, CONTRAST_PAPER)
    draw_shape(draw, name, cx, cy, r, CONTRAST_INK)
    mark_color = CONTRAST_PAPER
    if style == 1:
        draw_shape(draw, name, cx, cy, r * 0.72, CONTRAST_PAPER)
        mark_color = CONTRAST_INK
    elif style == 2:
        draw_shape(draw, name, cx, cy, r * 0.8, CONTRAST_PAPER)
        draw_shape(draw, name, cx, cy, r * 0.62, CONTRAST_INK)
    mark = CONTRAST_MARKS[index]
    font = ImageFont.truetype(ROBOTO_BLACK, int(size * (0.3 if style else 0.36)))
    box = draw.textbbox((0, 0), mark, font=font)
    tx = cx - (box[0] + box[2]) / 2
    ty = cy - (box[1] + box[3]) / 2 + (r * 0.12 if name == "triangle" else 0) - (r * 0.12 if name == "triangle_down" else 0)
    draw.text((tx, ty), mark, font=font, fill=mark_color)
    return img.resize((72, 72), Image.LANCZOS)


def contrast_pieces():
    for i in range(len(PIECE_EMOJI)):
        save(contrast_piece(i), "res/Game/PieceContrast/piece%d.png" % (i + 1))


# ---- [SECTION] Buttons and icons ----
def round_button(rel, size, colors, icon=None, icon_size=None, drawer=None):
    img = canvas(size, size)
    glossy_circle(img, size / 2, size / 2 - 1, size / 2 - 3, colors)
    if icon is not None:
        paste_center(img, emoji(icon, icon_size or int(size * 0.55)), size / 2, size / 2 - 1)
    if drawer is not None:
        drawer(img, size)
    return save(finish(img, size, size), rel)


def pause_bars(img, size):
    c = size / 2
    for dx in (-0.13, 0.13):
        r = box(c + dx * size - size * 0.07, c - size * 0.2, c + dx * size + size * 0.07, c + size * 0.18)
        m = rr_mask(img.size, r, s(size * 0.03))
        g = m.filter(ImageFilter.MaxFilter(s(2.5) * 2 + 1))
        fill_mask(img, g, OUTLINE)
        fill_mask(img, m, (255, 255, 255))


def play_triangle(img, cx, cy, r, fill=(255, 255, 255)):
    pts = [(s(cx - r * 0.45), s(cy - r * 0.62)), (s(cx + r * 0.65), s(cy)),
           (s(cx - r * 0.45), s(cy + r * 0.62))]
    polygon(img, pts, fill, OUTLINE, 2.5)


def red_slash(img, size):
    d = ImageDraw.Draw(img)
    a, b = size * 0.24, size * 0.74
    d.line([s(a), s(a), s(b), s(b)], fill=OUTLINE + (255,), width=s(9))
    d.line([s(a), s(a), s(b), s(b)], fill=(232, 58, 50, 255), width=s(5))


def gear_icon():
    size = 46
    img = canvas(size, size)
    c, n = size / 2, 8
    pts = []
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4))
        r = 20 if (i % 4) in (1, 2) else 15
        pts.append((s(c + r * math.cos(a)), s(c + r * math.sin(a))))
    polygon(img, pts, (255, 255, 255), OUTLINE, 2.5)
    hole = ellipse_mask(img.size, box(c - 6.5, c - 6.5, c + 6.5, c + 6.5))
    fill_mask(img, hole.filter(ImageFilter.MaxFilter(s(2.5) * 2 + 1)), OUTLINE)
    fill_mask(img, hole, BLUE[1])
    save(finish(img, size, size), "res/Game/Gear.png")


def plate(rel, w, h, icon=None):
    img = canvas(w, h)
    glossy_rr(img, (2, 2, w - 2, h - 4), (h - 6) / 2, ((120, 78, 44), (92, 56, 28)), gloss=False)
    inner = box(7, 7, w - 7, h - 9)
    fill_mask(img, rr_mask(img.size, inner, s((h - 16) / 2)), (70, 40, 18, 150))
    if icon:
        paste_center(img, emoji(icon, h - 18), 6 + (h - 10) / 2, (h - 4) / 2)
    return save(finish(img, w, h), rel)


def time_bar_frame():
    w, h = 430, 42
    img = canvas(w, h)
    glossy_rr(img, (2, 2, w - 2, h - 4), 17, ((120, 78, 44), (92, 56, 28)), gloss=False)
    fill_mask(img, rr_mask(img.size, box(44, 9, w - 10, h - 11), s(11)), (50, 28, 12, 200))
    paste_center(img, emoji("\u23F3", 28), 23, 19)
    save(finish(img, w, h), "res/Game/2_0001_Layer-2.png")


def time_bar_fill():
    w, h = 374, 20
    img = canvas(w, h)
    m = rr_mask(img.size, box(0, 0, w, h), s(10))
    fill_mask(img, m, gradient(img.size, (170, 240, 90), (72, 186, 48)))
    fill_mask(img, rr_mask(img.size, box(4, 2, w - 4, 8), s(3)), (255, 255, 255, 90))
    save(finish(img, w, h), "res/Game/2_0002_Layer-21-copy-2.png")


# ---- [SECTION] Menu cards and the game screen ----
def mode_card(colors, icon_chars):
    """The card of a menu mode button without its icon, and the icon picture apart. The card
    carries no word: the game writes the mode's name over it in the player's language."""
    w, h = 220, 280
    img = canvas(w, h)
    glossy_rr(img, (4, 4, w - 4, h - 8), 30, colors, border=4)
    fill_mask(img, rr_mask(img.size, box(22, 24, w - 22, 186), s(22)), (255, 255, 255, 60))
    card = finish(img, w, h)
    icon = Image.new("RGBA", (150, 150), (0, 0, 0, 0))
    if len(icon_chars) == 2:
        # Two matching tiles, the right one a little higher; each animal centred on its tile's face.
        t = tile_picture(0, 1.1)
        for tx, ty, ch in ((4, 40, icon_chars[0]), (76, 30, icon_chars[1])):
            icon.alpha_composite(t, (tx, ty))
            icon.alpha_composite(emoji(ch, 56), (tx + 2, ty + 4))
    else:
        icon.alpha_composite(emoji(icon_chars[0], 128), (11, 11))
    return card, icon


_tile_cache = {}


def tile_picture(k, scale):
    import os
    from common import ASSETS
    key = (k, scale)
    if key not in _tile_cache:
        t = Image.open(os.path.join(ASSETS, "res/Game/Piece/BG%d.png" % k)).convert("RGBA")
        _tile_cache[key] = t.resize((round(62 * scale), round(68 * scale)), Image.LANCZOS)
    return _tile_cache[key]


MODE_BUTTONS = {
    # file, colours, icon
    "classic": ("res/Game/btnClassic.png", GREEN, ["\U0001F43C", "\U0001F43C"]),
    "level": ("res/Game/btnLevel.png", ORANGE, ["\U0001F5FA"]),
    "top": ("res/Game/btnTop.png", BLUE, ["\U0001F3C6"]),
}
MODE_ICON_CENTER = (110, 108)


def mode_buttons():
    parts = {}
    for key, (rel, colors, icon_chars) in MODE_BUTTONS.items():
        card, icon = mode_card(colors, icon_chars)
        full = card.copy()
        full.alpha_composite(icon, (MODE_ICON_CENTER[0] - 75, MODE_ICON_CENTER[1] - 75))
        save(full, rel)
        parts[key] = (card, icon)
    return parts


def settings_panel():
    # Four switches high: music, sound, language, tiles. The game screen lifts it by its height when closing.
    w, h = 104, 362
    img = canvas(w, h)
    glossy_rr(img, (3, 3, w - 3, h - 6), 26, CREAM, border=4, gloss=False)
    save(finish(img, w, h), "res/Game/bgSetting.png")


def game_pictures():
    game_background()
    for k in range(3):
        tile(k)
    pieces()
    contrast_pieces()
    gear_icon()
    settings_panel()
    mode_buttons()
    round_button("res/Game/btnPause.png", 68, ORANGE, drawer=pause_bars)
    round_button("res/Game/btnSetting.png", 68, BLUE)
    round_button("res/Game/btnHint.png", 76, ((255, 234, 110), (246, 178, 30)), icon="\U0001F4A1",
                 icon_size=44)
    round_button("res/Game/onMusic.png", 76, GREEN, icon="\U0001F3B5", icon_size=40)
    round_button("res/Game/offMusic.png", 76, GREY, icon="\U0001F3B5", icon_size=40, drawer=red_slash)
    round_button("res/Game/onSound.png", 76, GREEN, icon="\U0001F50A", icon_size=40)
    round_button("res/Game/offSound.png", 76, GREY, icon="\U0001F508", icon_size=40, drawer=red_slash)
    round_button("res/Game/btnLanguage.png", 76, BLUE)
    round_button("res/Game/btnTiles.png", 76, PURPLE)
    plate("res/Game/2_0000_Rounded-Rectangle-2.png", 232, 56, icon="\u2B50")
    plate("res/Game/2_0003_Layer-6-copy-8.png", 196, 56, icon="\U0001F3C1")
    time_bar_frame()
    time_bar_fill()
    clock_pictures()


def clock_pictures():
    size = 58
    img = canvas(size, size)
    c = size / 2
    fill_mask(img, ellipse_mask(img.size, box(1, 1, size - 1, size - 1)), OUTLINE)
    fill_mask(img, ellipse_mask(img.size, box(4, 4, size - 4, size - 4)), (60, 40, 30, 235))
    save(finish(img, size, size), "res/Game/time.png")
    img = canvas(size, size)
    fill_mask(img, ellipse_mask(img.size, box(4, 4, size - 4, size - 4)), (255, 176, 40, 255))
    fill_mask(img, ellipse_mask(img.size, box(9, 9, size - 9, size - 9)), (255, 222, 120, 255))
    fill_mask(img, ellipse_mask(img.size, box(c - 3, c - 3, c + 3, c + 3)), OUTLINE)
    save(finish(img, size, size), "res/Game/time2.png")


# ---- [SECTION] Panels and dialogs ----
def panel(rel, w, h, header=None):
    img = canvas(w, h)
    glossy_rr(img, (4, 4, w - 4, h - 8), 34, ((255, 214, 140), (236, 150, 60)), border=4, gloss=False)
    inner = box(16, 16, w - 16, h - 20)
    fill_mask(img, rr_mask(img.size, inner, s(24)), gradient(img.size, CREAM[0], CREAM[1]))
    if header:
        fill_mask(img, rr_mask(img.size, box(16, 16, w - 16, 16 + header), s(24)),
                  (255, 255, 255, 90))
    return save(finish(img, w, h), rel)


def ribbon(rel, w, h, colors=RED):
    img = canvas(w, h)
    tail = 44
    for side in (-1, 1):
        x_in = w / 2 + side * (w / 2 - tail - 10)
        x_out = w / 2 + side * (w / 2 - 2)
        pts = [(s(x_in), s(20)), (s(x_out), s(20)), (s(x_out - side * 22), s(h * 0.5 + 6)),
               (s(x_out), s(h - 6)), (s(x_in), s(h - 6))]
        polygon(img, pts, ((196, 48, 44)), OUTLINE, 3)
    glossy_rr(img, (tail, 4, w - tail, h - 18), 18, colors, border=3)
    return save(finish(img, w, h), rel)


def score_box():
    w, h = 420, 150
    img = canvas(w, h)
    fill_mask(img, rr_mask(img.size, box(2, 2, w - 2, h - 2), s(20)), (200, 140, 80, 120))
    fill_mask(img, rr_mask(img.size, box(6, 6, w - 6, h - 6), s(16)), (255, 255, 255, 150))
    d = ImageDraw.Draw(img)
    for y in (52, 99):
        d.line([s(22), s(y), s(w - 22), s(y)], fill=(214, 170, 120, 200), width=s(2))
    save(finish(img, w, h), "res/Game/4_0004_Layer-8-copy.png")


def rays():
    w, h = 320, 200
    img = canvas(w, h)
    cx, cy = w / 2, h / 2
    for i in range(12):
        a0 = math.radians(i * 30)
        a1 = a0 + math.radians(14)
        pts = [(s(cx), s(cy)), (s(cx + 260 * math.cos(a0)), s(cy + 260 * math.sin(a0))),
               (s(cx + 260 * math.cos(a1)), s(cy + 260 * math.sin(a1)))]
        polygon(img, pts, (255, 222, 110, 120))
    g = finish(img, w, h)
    fade = Image.new("L", (w, h), 0)
    ImageDraw.Draw(fade).ellipse([10, 0, w - 10, h], fill=255)
    fade = fade.filter(ImageFilter.GaussianBlur(28))
    g.putalpha(Image.composite(g.getchannel("A"), Image.new("L", (w, h), 0), fade))
    save(g, "res/Game/4_0001_Hue_Saturation-1.png")


def cloud():
    w, h = 300, 170
    img = canvas(w, h)
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    for cx, cy, r in ((90, 100, 55), (150, 80, 70), (215, 100, 55), (150, 118, 50)):
        d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=255)
    fill_mask(img, m.filter(ImageFilter.MaxFilter(s(3) * 2 + 1)), (120, 120, 140))
    fill_mask(img, m, gradient(img.size, (236, 238, 246), (190, 194, 210)))
    save(finish(img, w, h), "res/Game/4_0002_Group-4.png")


def wide_button(rel, w, h, colors, arrow=False):
    img = canvas(w, h)
    glossy_rr(img, (3, 3, w - 3, h - 6), (h - 9) / 2, colors, border=3.5)
    if arrow:
        play_triangle(img, w - 34, (h - 6) / 2 + 1, 18)
    return save(finish(img, w, h), rel)


def icon_picture(rel, ch, size):
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    img.alpha_composite(emoji(ch, size - 4), (2, 2))
    return save(img, rel)


def panel_pictures():
    panel("res/Game/4_0000_Group-5.png", 600, 480)
    rays()
    cloud()
    ribbon("res/Game/4_0003_THANG.png", 440, 96)
    score_box()
    round_button("res/Game/4_0005_Layer-7.png", 96, ORANGE)
    icon_picture("res/Game/4_0007_Group-4-copy-2.png", "\U0001F514", 52)
    icon_picture("res/Game/4_0008_Group-4-copy.png", "\U0001F3AE", 52)
    icon_picture("res/Game/4_0009_Group-4.png", "\U0001F3E0", 52)
    icon_picture("res/Game/4_0010_Group-4.png", "\u2B50", 52)
    icon_picture("res/Game/iconRestart.png", "\U0001F501", 52)
    icon_picture("res/Game/iconNewBoard.png", "\U0001F500", 52)
    img = canvas(150, 150)
    glossy_circle(img, 75, 73, 70, GREEN, border=4)
    play_triangle(img, 79, 73, 46)
    save(finish(img, 150, 150), "res/Game/4_0011_Group-1-copy.png")
    wide_button("res/Game/4_0012_CHOI-TIEP.png", 250, 78, GREEN, arrow=True)


def dialog_pictures():
    w, h = 640, 400
    img = canvas(w, h)
    glossy_rr(img, (4, 4, w - 4, h - 8), 34, ((255, 214, 140), (236, 150, 60)), border=4, gloss=False)
    fill_mask(img, rr_mask(img.size, box(16, 84, w - 16, h - 20), s(24)),
              gradient(img.size, CREAM[0], CREAM[1]))
    save(finish(img, w, h), "res/GUIDialog/imgBG.png")
    w, h = 560, 180
    img = canvas(w, h)
    fill_mask(img, rr_mask(img.size, box(2, 2, w - 2, h - 2), s(20)), (214, 170, 120, 130))
    fill_mask(img, rr_mask(img.size, box(5, 6, w - 5, h - 4), s(17)), (255, 255, 255, 190))
    save(finish(img, w, h), "res/GUIDialog/bgText.png")
    wide_button("res/GUIDialog/btnOK.png", 210, 74, GREEN)
    wide_button("res/GUIDialog/btnCancel.png", 210, 74, RED)

    def cross(img, size):
        d = ImageDraw.Draw(img)
        a, b = size * 0.33, size * 0.64
        for p in ([s(a), s(a), s(b), s(b)], [s(a), s(b), s(b), s(a)]):
            d.line(p, fill=OUTLINE + (255,), width=s(10))
        for p in ([s(a), s(a), s(b), s(b)], [s(a), s(b), s(b), s(a)]):
            d.line(p, fill=(255, 255, 255, 255), width=s(5))
    round_button("res/GUIDialog/btnClose.png", 62, RED, drawer=cross)


# ---- [SECTION] Loading screen ----
def title_art(img, cx, cy, size):
    """The game's name as a row of lettered tiles."""
    word = "QUORVEL"
    tw, th, gap = size * 0.78, size * 0.9, size * 0.1
    x = cx - (len(word) * tw + (len(word) - 1) * gap) / 2
    colors = [GREEN, ORANGE, BLUE, PURPLE, RED, GREEN, ORANGE]
    for i, ch in enumerate(word):
        dy = -size * 0.08 if i % 2 else size * 0.04
        x0 = x + i * (tw + gap)
        glossy_rr(img, (x0, cy - th / 2 + dy, x0 + tw, cy + th / 2 + dy), size * 0.16, colors[i],
                  border=size * 0.05)
        text(img, (x0 + tw / 2, cy + dy + size * 0.02), ch, size * 0.62, stroke=size * 0.05)


def loading_pictures():
    # 1440 wide so a 2:1 window is covered at scale 1; everything that matters stays inside the
    # central 960 points, which a 4:3 window still shows.
    w, h = 1440, 720
    bg = sky_background(w, h, 3)
    faint_tiles(bg, 5, 34, 30)
    rnd = random.Random(9)
    for i, ch in enumerate(PIECE_EMOJI[:14]):
        t = tile_picture(i % 3, 1.5)
        x = 148 + i * 88 + rnd.randint(-8, 8)
        y = 470 + (i % 2) * 40 + rnd.randint(-8, 8)
        piece = t.copy()
        piece.alpha_composite(emoji(ch, 62), (9, 8))
        piece = piece.rotate(rnd.uniform(-14, 14), Image.BICUBIC, expand=True)
        bg.alpha_composite(piece, (x - piece.size[0] // 2, y - piece.size[1] // 2))
    art = canvas(900, 220)
    title_art(art, 450, 110, 116)
    bg.alpha_composite(finish(art, 900, 220), (270, 110))
    save(bg, "res/GUILoading/loading.jpg")
    bw, bh = 680, 44
    img = canvas(bw, bh)
    glossy_rr(img, (2, 2, bw - 2, bh - 4), 19, ((120, 78, 44), (92, 56, 28)), gloss=False)
    fill_mask(img, rr_mask(img.size, box(10, 9, bw - 10, bh - 11), s(12)), (50, 28, 12, 200))
    save(finish(img, bw, bh), "res/GUILoading/bgBar.png")
    pw, ph = 660, 24
    img = canvas(pw, ph)
    fill_mask(img, rr_mask(img.size, box(0, 0, pw, ph), s(12)),
              gradient(img.size, (255, 222, 96), (246, 150, 30)))
    fill_mask(img, rr_mask(img.size, box(5, 2, pw - 5, 9), s(4)), (255, 255, 255, 110))
    save(finish(img, pw, ph), "res/GUILoading/progressBar.png")


# ---- [SECTION] Shared pictures and the entry point ----
def common_pictures():
    n = 48
    img = canvas(n, n)
    fill_mask(img, rr_mask(img.size, box(0, 0, n, n), s(16)), (40, 24, 12, 230))
    save(finish(img, n, n), "res/Common/9patch.png")
    sp = glow((40, 40), (255, 240, 170), 0.6)
    core = glow((40, 40), (255, 255, 255), 0.25)
    sp.alpha_composite(core)
    save(sp, "res/Common/spark.png")


def main():
    game_pictures()
    panel_pictures()
    dialog_pictures()
    loading_pictures()
    common_pictures()


if __name__ == "__main__":
    main()
