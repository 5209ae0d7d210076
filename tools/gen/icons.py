"""The window and desktop icon: two equal tiles joined by a path with two turns, on a rounded
square. Drawn once large and reduced to each hicolor size, plus the same shapes as SVG."""
import os

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "icons", "hicolor")
SIZES = (16, 32, 48, 64, 128, 256)
CANVAS = 1024
BACKGROUND = (29, 78, 96)
BACKGROUND_EDGE = (18, 52, 66)
TILE = (250, 238, 214)
TILE_EDGE = (196, 164, 120)
MARK = (214, 62, 56)
PATH = (247, 190, 52)

# Shapes in a 1024 square: (x0, y0, x1, y1, corner radius).
PLATE = (32, 32, 992, 992, 200)
TILES = ((132, 150, 432, 470, 60), (592, 554, 892, 874, 60))
MARK_RADIUS = 88
# Centre of the left tile, out to the right, down, right again into the right tile: two turns.
PATH_POINTS = ((282, 310), (512, 310), (512, 714), (742, 714))
PATH_WIDTH = 56


def centre(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def draw_master():
    image = Image.new("RGBA", (CANVAS, CANVAS), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    x0, y0, x1, y1, r = PLATE
    draw.rounded_rectangle((x0, y0, x1, y1), r, fill=BACKGROUND_EDGE)
    draw.rounded_rectangle((x0 + 24, y0 + 24, x1 - 24, y1 - 24), r - 24, fill=BACKGROUND)
    draw.line(PATH_POINTS, fill=PATH, width=PATH_WIDTH, joint="curve")
    for x, y in (PATH_POINTS[0], PATH_POINTS[-1]):
        half = PATH_WIDTH // 2
        draw.ellipse((x - half, y - half, x + half, y + half), fill=PATH)
    for tx0, ty0, tx1, ty1, tr in TILES:
        draw.rounded_rectangle((tx0, ty0 + 24, tx1, ty1 + 24), tr, fill=TILE_EDGE)
        draw.rounded_rectangle((tx0, ty0, tx1, ty1), tr, fill=TILE)
        cx, cy = centre((tx0, ty0, tx1, ty1))
        draw.ellipse((cx - MARK_RADIUS, cy - MARK_RADIUS, cx + MARK_RADIUS, cy + MARK_RADIUS), fill=MARK)
    return image


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def svg():
    x0, y0, x1, y1, r = PLATE
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((CANVAS,) * 4),
        '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
        % (x0, y0, x1 - x0, y1 - y0, r, hex_colour(BACKGROUND_EDGE)),
        '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
        % (x0 + 24, y0 + 24, x1 - x0 - 48, y1 - y0 - 48, r - 24, hex_colour(BACKGROUND)),
        '<polyline points="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round" '
        'stroke-linecap="round"/>' % (" ".join("%d,%d" % p for p in PATH_POINTS), hex_colour(PATH), PATH_WIDTH),
    ]
    for tx0, ty0, tx1, ty1, tr in TILES:
        for dy, colour in ((24, TILE_EDGE), (0, TILE)):
            parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
                         % (tx0, ty0 + dy, tx1 - tx0, ty1 - ty0, tr, hex_colour(colour)))
        cx, cy = centre((tx0, ty0, tx1, ty1))
        parts.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (cx, cy, MARK_RADIUS, hex_colour(MARK)))
    parts.append("</svg>\n")
    return "\n".join(parts)


def main():
    master = draw_master()
    for size in SIZES:
        folder = os.path.join(ROOT, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        master.resize((size, size), Image.LANCZOS).save(os.path.join(folder, "quorvel.png"), optimize=True)
    folder = os.path.join(ROOT, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "quorvel.svg"), "w", encoding="utf-8") as out:
        out.write(svg())


if __name__ == "__main__":
    main()
