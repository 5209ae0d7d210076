"""Composes every picture under assets/ into one sheet for a look-over (not shipped).

Usage: contact_sheet.py OUT.png [SUBDIR]
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

from common import ASSETS, ROBOTO


def main():
    out = sys.argv[1]
    sub = sys.argv[2] if len(sys.argv) > 2 else "res"
    files = []
    for root, _, names in os.walk(os.path.join(ASSETS, sub)):
        for n in sorted(names):
            if n.endswith((".png", ".jpg")):
                files.append(os.path.join(root, n))
    files.sort()
    cell, cols = 180, 9
    rows = (len(files) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + 24)), (90, 90, 96, 255))
    checker = Image.new("RGBA", (cell, cell), (150, 150, 150, 255))
    d = ImageDraw.Draw(checker)
    for y in range(0, cell, 12):
        for x in range(0, cell, 12):
            if (x // 12 + y // 12) % 2:
                d.rectangle([x, y, x + 11, y + 11], fill=(175, 175, 175, 255))
    f = ImageFont.truetype(ROBOTO, 11)
    draw = ImageDraw.Draw(sheet)
    for i, path in enumerate(files):
        im = Image.open(path).convert("RGBA")
        label = "%s %dx%d" % (os.path.basename(path)[:22], im.size[0], im.size[1])
        im.thumbnail((cell - 8, cell - 8))
        x, y = (i % cols) * cell, (i // cols) * (cell + 24)
        sheet.alpha_composite(checker, (x, y))
        sheet.alpha_composite(im, (x + (cell - im.size[0]) // 2, y + (cell - im.size[1]) // 2))
        draw.text((x + 3, y + cell + 4), label, font=f, fill=(255, 255, 255))
    sheet.save(out)


if __name__ == "__main__":
    main()
