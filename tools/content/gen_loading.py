"""The loading screen picture "ui/loading/jiazaizhong0.png": sky, floating bubbles, the title and a
"Loading…" line. It is shown centred on a 640 x 1138 design screen; shorter screens (down to 960) lose
89 px at the top and bottom, so everything that matters stays between y = 89 and y = 1049."""
import math

import numpy as np
from PIL import Image, ImageFilter

from .art import bubble_art as b
from .lib import draw as d
from .lib.files import image_to_surface, save_png, surface_to_image

W, H = 640, 1138
NAVY = d.hex_rgb("#1b2c66")

# (x, y, radius, colour): placed by hand around the title and the loading line
BUBBLES = [
    (88, 190, 46, "pink"), (560, 150, 34, "green"), (612, 470, 42, "blue"), (40, 520, 30, "orange"),
    (520, 640, 58, "red"), (140, 700, 64, "blue"), (330, 600, 26, "green"), (590, 800, 30, "pink"),
    (70, 860, 38, "green"), (250, 800, 22, "orange"), (420, 760, 36, "orange"), (560, 1010, 52, "blue"),
    (110, 1030, 56, "red"), (330, 1060, 40, "pink"), (455, 250, 16, "orange"), (200, 130, 18, "blue"),
    (300, 180, 11, "red"), (598, 236, 14, "pink"), (250, 478, 13, "green"), (460, 950, 18, "green"),
    (230, 960, 14, "blue"),
]


def _sky(ctx):
    ctx.set_source(d.linear(0, 0, 0, H, (0, d.hex_rgb("#3aa7f0")), (0.45, d.hex_rgb("#8ed6ff")),
                            (0.8, d.hex_rgb("#d6f3ff")), (1, d.hex_rgb("#f4fcff"))))
    ctx.paint()
    sx, sy = 470, 240
    ctx.save()  # soft rays from the sun
    ctx.translate(sx, sy)
    for i in range(14):
        a = i * 2 * math.pi / 14
        ctx.move_to(0, 0)
        ctx.arc(0, 0, 1400, a, a + 0.16)
        ctx.close_path()
    ctx.set_source(d.radial(0, 0, 0, 0, 0, 900, (0, d.WHITE, 0.22), (1, d.WHITE, 0.0)))
    ctx.fill()
    ctx.restore()
    d.glow(ctx, sx, sy, 360, d.hex_rgb("#fff6d0"), 0.7)


def _cloud(ctx, x, y, s, alpha):
    puffs = [(-1.0, 0.25, 0.55), (-0.4, -0.1, 0.7), (0.35, -0.2, 0.62), (0.95, 0.2, 0.5), (0.0, 0.35, 0.6)]
    for k, (dx, dy, r) in enumerate(puffs):
        d.circle(ctx, x + dx * s, y + dy * s, r * s)
    ctx.set_fill_rule(0)
    ctx.set_source(d.linear(0, y - 0.9 * s, 0, y + 0.9 * s, (0, d.WHITE, alpha), (1, d.hex_rgb("#e4f2ff"), alpha)))
    ctx.fill()


def _hills(ctx):
    for base, amp, freq, phase, top, low in ((975, 26, 2.1, 0.6, "#a6e68a", "#72c85e"),
                                             (1040, 22, 2.9, 2.0, "#74d162", "#3fa548")):
        ctx.move_to(0, H)
        for i in range(0, W + 9, 8):
            y = base - amp * math.sin(i / W * freq * math.pi + phase)
            ctx.line_to(i, y)
        ctx.line_to(W, H)
        ctx.close_path()
        ctx.set_source(d.linear(0, base - amp, 0, H, (0, d.hex_rgb(top)), (1, d.hex_rgb(low))))
        ctx.fill()


def _bubbles(ctx):
    for x, y, r, colour in BUBBLES:
        ctx.save()
        b.bubble_body(ctx, x, y, r, b.COLOURS[colour])
        b.highlight(ctx, x, y, r)
        ctx.restore()


def _title_layer():
    """The title: one bubble colour per letter, white and navy edges, a gloss on each letter."""
    font = d.OutlineFont.get(d.COMFORTAA_BOLD)
    text = "Lumifrax"
    size = 122
    tracking = -2
    width = font.measure(text, size, tracking)
    x0, base = (W - width) / 2, 400
    colours = [b.COLOURS[n] for n in ("blue", "green", "pink", "red", "orange", "blue", "green", "pink")]
    surface, ctx = d.canvas(W, H)
    ctx.set_line_join(1)
    places = []
    x = x0
    for i, ch in enumerate(text):
        places.append((ch, x, base - 10 * math.sin(i * 0.9 + 0.3), math.radians(4 * math.sin(i * 1.7))))
        x += font.advance(ch, size) + tracking

    def letter_path(ch, lx, ly, tilt):
        ctx.save()
        adv = font.advance(ch, size)
        ctx.translate(lx + adv / 2, ly - size * 0.3)
        ctx.rotate(tilt)
        font.char_path(ctx, ch, size, -adv / 2, size * 0.3)
        ctx.restore()

    for width_, colour in ((26, NAVY), (14, d.WHITE)):
        for ch, lx, ly, tilt in places:
            letter_path(ch, lx, ly, tilt)
        d.set_rgba(ctx, colour)
        ctx.set_line_width(width_)
        ctx.stroke()
    for (ch, lx, ly, tilt), colour in zip(places, colours):
        letter_path(ch, lx, ly, tilt)
        top = ly - size * 0.75
        ctx.set_source(d.linear(0, top, 0, ly + 8, (0, d.lighter(colour, 0.45)), (0.55, colour), (1, d.darker(colour, 0.25))))
        ctx.set_line_width(4)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.save()
        letter_path(ch, lx, ly, tilt)
        ctx.clip()
        d.ellipse(ctx, lx + font.advance(ch, size) * 0.4, top + 10, 40, 26)
        ctx.set_source(d.linear(0, top - 20, 0, top + 36, (0, d.WHITE, 0.75), (1, d.WHITE, 0.0)))
        ctx.fill()
        ctx.restore()
    return surface_to_image(surface)


def _text_layer(text, size, y):
    font = d.OutlineFont.get(d.COMFORTAA_BOLD)
    surface, ctx = d.canvas(W, H)
    ctx.set_line_join(1)
    x = (W - font.measure(text, size)) / 2
    font.text_path(ctx, text, size, x, y)
    d.set_rgba(ctx, NAVY)
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    d.set_rgba(ctx, d.WHITE)
    ctx.fill()
    return surface_to_image(surface)


def _shadow(layer, dy, blur, alpha):
    a = np.asarray(layer)[:, :, 3].astype(np.float64) * alpha
    shadow = np.zeros((H, W, 4), dtype=np.uint8)
    shadow[:, :, 0], shadow[:, :, 1], shadow[:, :, 2] = (int(c * 255) for c in NAVY)
    shadow[:, :, 3] = a.astype(np.uint8)
    img = Image.fromarray(shadow, "RGBA").filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", (W, H))
    out.alpha_composite(img, (0, dy))
    return out


def generate(images_dir):
    surface, ctx = d.canvas(W, H)
    _sky(ctx)
    for x, y, s, a in ((120, 300, 70, 0.7), (560, 560, 60, 0.6), (300, 520, 44, 0.45), (90, 620, 50, 0.5),
                       (470, 110, 46, 0.55)):
        _cloud(ctx, x, y, s, a)
    _hills(ctx)
    _bubbles(ctx)
    picture = surface_to_image(surface)
    title = _title_layer()
    loading = _text_layer("Loading\u2026", 40, 930)
    for layer in (title, loading):
        picture.alpha_composite(_shadow(layer, 8, 6, 0.45))
        picture.alpha_composite(layer)
    save_png(picture.convert("RGB"), images_dir, "ui/loading/jiazaizhong0.png")
