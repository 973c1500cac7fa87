"""Sprite sheets: pictures packed into one PNG with an Apple XML plist (docs/sprite-sheet-format.md)."""
import plistlib
import posixpath

import numpy as np
from PIL import Image

from .files import out_path, save_png
from .pack import pack

BORDER = 2  # each frame's cell: 1 px of repeated edge pixels, then 1 px clear


def _even_margins(start, length, full):
    """Widens [start, start + length) by one pixel, at its end where there is room, when full - length is odd."""
    if (full - length) % 2:
        if start + length >= full:
            start -= 1
        length += 1
    return start, length


def trim_box(image, margin=0):
    """Bounding box (l, t, w, h) of the non-transparent pixels and up to margin clear pixels around them, widened
    so that (source - trimmed) is even in both directions: the centre offset is then a whole number of pixels."""
    sw, sh = image.size
    alpha = np.asarray(image)[:, :, 3]
    cols = np.nonzero(alpha.max(axis=0))[0]
    rows = np.nonzero(alpha.max(axis=1))[0]
    if len(cols) == 0:
        l, t, w, h = sw // 2 - 1, sh // 2 - 1, 2, 2
        l, t = max(l, 0), max(t, 0)
    else:
        l, t = int(cols[0]), int(rows[0])
        w, h = int(cols[-1]) + 1 - l, int(rows[-1]) + 1 - t
        r, b = min(l + w + margin, sw), min(t + h + margin, sh)
        l, t = max(l - margin, 0), max(t - margin, 0)
        w, h = r - l, b - t
    l, w = _even_margins(l, w, sw)
    t, h = _even_margins(t, h, sh)
    return l, t, min(w, sw), min(h, sh)


class SpriteSheet:
    """Collects named pictures, then writes the packed PNG and its plist."""

    def __init__(self):
        self.frames = {}

    def add(self, name, image, trim=True, margin=0):
        """margin: clear pixels kept around a trimmed picture, for one drawn turned or scaled, whose edge the
        frame's border would otherwise cut."""
        if name in self.frames:
            raise ValueError("frame %s added twice" % name)
        image = image.convert("RGBA")
        self.frames[name] = (image, trim, margin)

    def add_frames(self, pattern, count, frame, trim=True):
        """Adds frame(i) as pattern % i for i = 1..count: the pictures of one frame animation."""
        for i in range(1, count + 1):
            self.add(pattern % i, frame(i), trim)

    def write(self, images_dir, plist_rel):
        """Writes plist_rel and the PNG beside it (same name, .png)."""
        names = sorted(self.frames)
        crops, sizes = [], []
        for name in names:
            image, trim, margin = self.frames[name]
            sw, sh = image.size
            l, t, w, h = trim_box(image, margin) if trim else (0, 0, sw, sh)
            crops.append((image.crop((l, t, l + w, t + h)), (l, t, w, h), (sw, sh)))
            sizes.append((w + 2 * BORDER, h + 2 * BORDER))
        positions, (tw, th) = pack(sizes)
        atlas = np.zeros((th, tw, 4), dtype=np.uint8)
        frames = {}
        for name, (crop, (l, t, w, h), (sw, sh)), (cx, cy) in zip(names, crops, positions):
            x, y = cx + BORDER, cy + BORDER
            px = np.asarray(crop)
            # repeat the edge pixels one step outwards so filtering at the frame's border stays clean
            atlas[y - 1 : y + h + 1, x - 1 : x + w + 1] = np.pad(px, ((1, 1), (1, 1), (0, 0)), mode="edge")
            ox = (2 * l + w - sw) // 2
            oy = (sh - 2 * t - h) // 2
            frames[name] = {
                "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
                "offset": "{%d,%d}" % (ox, oy),
                "rotated": False,
                "sourceSize": "{%d,%d}" % (sw, sh),
            }
        png_rel = posixpath.splitext(plist_rel)[0] + ".png"
        save_png(Image.fromarray(atlas, "RGBA"), images_dir, png_rel)
        doc = {
            "frames": frames,
            "metadata": {
                "format": 2,
                "size": "{%d,%d}" % (tw, th),
                "textureFileName": posixpath.basename(png_rel),
            },
        }
        with open(out_path(images_dir, plist_rel), "wb") as f:
            f.write(plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True))
