"""Bitmap number fonts "fonts/num_2.fnt" to "fonts/num_5.fnt": digits and a few signs, each style with a
gradient fill, a dark outline and a soft drop shadow, drawn from Comfortaa Bold.

num_2: gold, the stage number of the start dialog (about 40 px digits).
num_3: white on blue, the launcher's shots left, the task counter and the diamond count (about 26 px).
num_4: fiery red-orange, score pop-ups and bucket scores; always shown at scale 0.2 to 0.5, so it is
       drawn large (about 64 px) to stay sharp.
num_5: green, the top-bar score, badges, stage numbers on the map and timers (about 24 px).

The pictures are made from Comfortaa (SIL Open Font License), so its licence goes beside them.
"""
import gzip

import numpy as np

from .lib import draw as d
from .lib.bmfont import Glyph, write_font
from .lib.files import surface_to_image, write_text

COMFORTAA_LICENSE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"

CHARS = " 0123456789/:Xx*+-.%"

# name: (font size in px, outline width, fill gradient top to bottom, outline colour)
STYLES = {
    "num_2": (54, 7.0, ("#fffbd0", "#ffd23a", "#f08c00"), "#6a2c00"),
    "num_3": (34, 5.0, ("#ffffff", "#f2f8ff", "#c4e0ff"), "#1b4aa6"),
    "num_4": (84, 10.0, ("#fff3a8", "#ff9a1e", "#e4380e"), "#5a0c00"),
    "num_5": (31, 4.6, ("#f6ffd0", "#9ae644", "#3aa62a"), "#114812"),
}


def _glyph(font, ch, size, outline, fills, edge):
    asc = font.ascent * size / font.upem
    cap = font.cap_height * size / font.upem
    margin = int(outline + 4)
    base = int(round(asc + outline))
    line_h = int(round((font.ascent + font.descent) * size / font.upem + 2 * outline))
    adv = font.advance(ch, size)
    w = int(adv + 2 * margin + 2)
    h = line_h + margin + 4
    if ch == " ":
        return Glyph(ch, None, 0, 0, int(round(adv))), line_h, base
    surface, ctx = d.canvas(w, h)
    ctx.set_line_join(1)
    ctx.set_line_cap(1)
    shadow = max(1.5, outline * 0.35)
    font.char_path(ctx, ch, size, margin, base + shadow)
    d.set_rgba(ctx, d.darker(d.hex_rgb(edge), 0.4), 0.55)
    ctx.set_line_width(2 * outline)
    ctx.stroke()
    font.char_path(ctx, ch, size, margin, base)
    d.set_rgba(ctx, d.hex_rgb(edge))
    ctx.set_line_width(2 * outline)
    ctx.stroke()
    top = base - cap
    grad = d.linear(0, top, 0, base, (0, d.hex_rgb(fills[0])), (0.45, d.hex_rgb(fills[1])), (1, d.hex_rgb(fills[2])))
    font.char_path(ctx, ch, size, margin, base)
    ctx.set_source(grad)
    ctx.set_line_width(outline * 0.5)  # a little bolder than the outline font
    ctx.stroke_preserve()
    ctx.fill()
    image = surface_to_image(surface)
    alpha = np.asarray(image)[:, :, 3]
    cols = np.nonzero(alpha.max(axis=0))[0]
    rows = np.nonzero(alpha.max(axis=1))[0]
    l, t, r, b = int(cols[0]), int(rows[0]), int(cols[-1]) + 1, int(rows[-1]) + 1
    xadvance = int(round(adv + outline * 1.2))
    return Glyph(ch, image.crop((l, t, r, b)), l - margin + int(outline * 0.6), t, xadvance), line_h, base


def generate(images_dir):
    font = d.OutlineFont.get(d.COMFORTAA_BOLD)
    for name in sorted(STYLES):
        size, outline, fills, edge = STYLES[name]
        glyphs = []
        line_h = base = 0
        for ch in CHARS:
            g, line_h, base = _glyph(font, ch, size, outline, fills, edge)
            glyphs.append(g)
        write_font(images_dir, "fonts/%s.fnt" % name, name, size, line_h, base, glyphs)
    with gzip.open(COMFORTAA_LICENSE, "rt", encoding="utf-8") as f:
        text = f.read()
    note = "fonts/num_2.fnt to fonts/num_5.fnt and their pages are drawn from Comfortaa Bold.\n\n"
    write_text(images_dir, "fonts/LICENSE-Comfortaa.txt", note + text.replace("\r\n", "\n"))
