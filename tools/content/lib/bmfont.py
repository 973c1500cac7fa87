"""Bitmap fonts in the AngelCode BMFont text format (docs/bitmap-font-format.md)."""
import posixpath

import numpy as np
from PIL import Image

from .files import save_png, write_text
from .pack import pack

SPACING = 2


class Glyph:
    """One character's picture (None for an empty one such as the space) and metrics, in pixels:
    xoffset/yoffset place the picture's top-left relative to the pen position and the top of the line;
    xadvance moves the pen."""

    def __init__(self, char, image, xoffset, yoffset, xadvance):
        self.char, self.image = char, image
        self.xoffset, self.yoffset, self.xadvance = int(xoffset), int(yoffset), int(xadvance)


def write_font(images_dir, fnt_rel, face, size, line_height, base, glyphs):
    """Packs the glyph pictures into one page PNG beside the .fnt (same name, .png) and writes the .fnt."""
    glyphs = sorted(glyphs, key=lambda g: ord(g.char))
    sizes = [((g.image.size[0] if g.image else 0) + SPACING, (g.image.size[1] if g.image else 0) + SPACING)
             for g in glyphs]
    positions, (tw, th) = pack(sizes)
    page = np.zeros((th, tw, 4), dtype=np.uint8)
    png_rel = posixpath.splitext(fnt_rel)[0] + ".png"
    lines = [
        'info face="%s" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        "padding=0,0,0,0 spacing=%d,%d" % (face, size, SPACING, SPACING),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, base, tw, th),
        'page id=0 file="%s"' % posixpath.basename(png_rel),
        "chars count=%d" % len(glyphs),
    ]
    for g, (x, y) in zip(glyphs, positions):
        w, h = g.image.size if g.image else (0, 0)
        if w and h:
            page[y : y + h, x : x + w] = np.asarray(g.image.convert("RGBA"))
        else:
            x = y = 0
        lines.append(
            "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
            % (ord(g.char), x, y, w, h, g.xoffset, g.yoffset, g.xadvance)
        )
    save_png(Image.fromarray(page, "RGBA"), images_dir, png_rel)
    write_text(images_dir, fnt_rel, "\n".join(lines) + "\n")
