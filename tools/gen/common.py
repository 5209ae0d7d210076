"""Drawing helpers shared by the picture and animation generators.

Shapes are drawn at SS times the final size and reduced with a Lanczos filter, which gives clean
anti-aliased edges with plain ImageDraw calls.
"""
import os
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
# QUORVEL_GEN_OUT writes elsewhere (to compare a fresh run with the committed assets).
ASSETS = os.environ.get("QUORVEL_GEN_OUT") or os.path.join(ROOT, "assets")

ROBOTO = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
ROBOTO_BOLD = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
ROBOTO_BLACK = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"
LIBERATION_SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

# One palette for every screen: warm cream panels with a brown outline, candy-coloured buttons.
OUTLINE = (107, 62, 30)
TEXT_DARK = (91, 52, 22)
CREAM = ((255, 250, 236), (255, 236, 200))
ORANGE = ((255, 196, 92), (242, 132, 34))
GREEN = ((134, 222, 92), (58, 168, 52))
RED = ((255, 132, 116), (222, 64, 56))
BLUE = ((120, 204, 255), (46, 140, 222))
PURPLE = ((198, 150, 255), (132, 82, 222))
GREY = ((214, 214, 220), (150, 150, 162))
SKY = ((126, 212, 247), (196, 240, 224))


def out_path(rel):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save(img, rel):
    path = out_path(rel)
    if rel.endswith(".jpg"):
        img.convert("RGB").save(path, quality=88, optimize=True)
    else:
        img.save(path, optimize=True)
    return img


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def finish(big, w, h):
    return big.resize((w, h), Image.LANCZOS)


def s(v):
    return int(round(v * SS))


def box(x0, y0, x1, y1):
    return [s(x0), s(y0), s(x1), s(y1)]


def gradient(size, top, bottom):
    w, h = size
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(3))
        col.putpixel((0, y), c + (255,))
    return col.resize((w, h))


def rr_mask(size, rect, radius):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rounded_rectangle(rect, radius=radius, fill=255)
    return m


def ellipse_mask(size, rect):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).ellipse(rect, fill=255)
    return m


def fill_mask(img, mask, fill):
    """Composites a colour or a picture through a mask onto img."""
    if isinstance(fill, tuple):
        layer = Image.new("RGBA", img.size, fill if len(fill) == 4 else fill + (255,))
    else:
        layer = fill
    clear = Image.new("RGBA", img.size, (0, 0, 0, 0))
    img.alpha_composite(Image.composite(layer, clear, mask))


def shadow(img, mask, offset=(0, 3), blur=4, alpha=90):
    sh = Image.new("RGBA", img.size, (40, 20, 0, 0))
    m = mask.point(lambda v: v * alpha // 255)
    m = m.transform(m.size, Image.AFFINE, (1, 0, -s(offset[0]), 0, 1, -s(offset[1])))
    m = m.filter(ImageFilter.GaussianBlur(s(blur)))
    sh.putalpha(m)
    img.alpha_composite(sh)


def grad_in_rect(img, rect, colors):
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    x0, y0, x1, y1 = rect
    g = gradient((max(1, x1 - x0), max(1, y1 - y0)), colors[0], colors[1])
    layer.paste(g, (x0, y0))
    return layer


def glossy_rr(img, rect, radius, colors, outline=OUTLINE, border=3, gloss=True, drop=True):
    """A rounded rectangle with an outline, a vertical gradient and a soft top highlight
    (rect and radius in final units)."""
    x0, y0, x1, y1 = rect
    outer = rr_mask(img.size, box(x0, y0, x1, y1), s(radius))
    if drop:
        shadow(img, outer, offset=(0, 3), blur=3, alpha=80)
    fill_mask(img, outer, outline)
    inner_rect = box(x0 + border, y0 + border, x1 - border, y1 - border)
    inner = rr_mask(img.size, inner_rect, s(max(1, radius - border)))
    fill_mask(img, inner, grad_in_rect(img, inner_rect, colors))
    if gloss:
        hh = (y1 - y0 - 2 * border) * 0.45
        g_rect = box(x0 + border + 3, y0 + border + 2, x1 - border - 3, y0 + border + 2 + hh)
        gm = rr_mask(img.size, g_rect, s(max(1, radius - border - 2)))
        fill_mask(img, gm, (255, 255, 255, 70))


def glossy_circle(img, cx, cy, r, colors, outline=OUTLINE, border=3, drop=True):
    outer = ellipse_mask(img.size, box(cx - r, cy - r, cx + r, cy + r))
    if drop:
        shadow(img, outer, offset=(0, 3), blur=3, alpha=80)
    fill_mask(img, outer, outline)
    ri = r - border
    inner_rect = box(cx - ri, cy - ri, cx + ri, cy + ri)
    fill_mask(img, ellipse_mask(img.size, inner_rect), grad_in_rect(img, inner_rect, colors))
    g = ellipse_mask(img.size, box(cx - ri * 0.72, cy - ri * 0.9, cx + ri * 0.72, cy - ri * 0.05))
    fill_mask(img, g, (255, 255, 255, 70))


def font(path, size):
    return ImageFont.truetype(path, s(size))


def text(img, center, txt, size, fill=(255, 255, 255), path=ROBOTO_BLACK, stroke=0,
         stroke_fill=OUTLINE, anchor="mm"):
    d = ImageDraw.Draw(img)
    d.text((s(center[0]), s(center[1])), txt, font=font(path, size), fill=fill, anchor=anchor,
           stroke_width=s(stroke), stroke_fill=stroke_fill)


_emoji_font = None


def emoji(ch, size):
    """The colour emoji glyph, trimmed and fitted into a size x size square (final pixels)."""
    global _emoji_font
    if _emoji_font is None:
        _emoji_font = ImageFont.truetype(EMOJI, 109)
    im = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((10, 10), ch, font=_emoji_font, embedded_color=True)
    im = im.crop(im.getbbox())
    scale = size / max(im.size)
    w, h = max(1, round(im.size[0] * scale)), max(1, round(im.size[1] * scale))
    im = im.resize((w, h), Image.LANCZOS)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(im, ((size - w) // 2, (size - h) // 2))
    return out


def paste_center(img, pic, cx, cy):
    """Pastes a final-size picture onto a supersampled canvas, centred at (cx, cy) final units."""
    big = pic.resize((pic.size[0] * SS, pic.size[1] * SS), Image.LANCZOS)
    img.alpha_composite(big, (s(cx) - big.size[0] // 2, s(cy) - big.size[1] // 2))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((s(cx + r * math.cos(a)), s(cy + r * math.sin(a))))
    return pts


def polygon(img, pts, fill, outline=None, width=0):
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).polygon(pts, fill=255)
    if outline is not None and width:
        om = Image.new("L", img.size, 0)
        ImageDraw.Draw(om).polygon(pts, fill=255)
        om = om.filter(ImageFilter.MaxFilter(s(width) * 2 + 1))
        fill_mask(img, om, outline)
    fill_mask(img, m, fill)
    return m


def glow(size, color, radius_frac=0.5):
    """A soft round glow, transparent at the rim (final pixels)."""
    w, h = size
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.ellipse([w * 0.25, h * 0.25, w * 0.75, h * 0.75], fill=255)
    m = m.filter(ImageFilter.GaussianBlur(w * 0.14 * radius_frac * 2))
    img = Image.new("RGBA", (w, h), color + (0,))
    img.putalpha(m)
    return img
