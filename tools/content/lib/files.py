"""Output paths and deterministic writing of text and PNG files."""
import os

import numpy as np
from PIL import Image


def out_path(images_dir, rel):
    """Absolute path of `rel` under the images folder, with its folder made."""
    path = os.path.join(images_dir, *rel.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write_text(images_dir, rel, text):
    """Writes UTF-8 text with Unix line ends."""
    with open(out_path(images_dir, rel), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_bytes(images_dir, rel, data):
    with open(out_path(images_dir, rel), "wb") as f:
        f.write(data)


def surface_to_image(surface):
    """A cairo ARGB32 surface as a PIL RGBA image with straight (not premultiplied) alpha."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float64)
    a = bgra[:, :, 3]
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    safe = np.where(a > 0, a, 1.0)
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        rgba[:, :, dst] = np.clip(np.rint(bgra[:, :, src] * 255.0 / safe), 0, 255).astype(np.uint8)
    rgba[:, :, 3] = a.astype(np.uint8)
    rgba[a == 0] = 0
    return Image.fromarray(rgba, "RGBA")


def image_to_surface(image):
    """A PIL image as a new cairo ARGB32 surface (premultiplied), for painting it with cairo."""
    import cairo

    rgba = np.asarray(image.convert("RGBA"), dtype=np.float64)
    h, w = rgba.shape[:2]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    a = rgba[:, :, 3:4] / 255.0
    pre = np.rint(rgba[:, :, :3] * a).astype(np.uint8)
    bgra = np.zeros((h, stride // 4, 4), dtype=np.uint8)
    bgra[:, :w, 0] = pre[:, :, 2]
    bgra[:, :w, 1] = pre[:, :, 1]
    bgra[:, :w, 2] = pre[:, :, 0]
    bgra[:, :w, 3] = rgba[:, :, 3].astype(np.uint8)
    data = surface.get_data()
    data[:] = bgra.tobytes()
    surface.mark_dirty()
    return surface


def save_png(image, images_dir, rel):
    """Saves a PIL image (or cairo surface) as PNG: no time stamp or text chunks, so equal pictures give equal bytes."""
    if not isinstance(image, Image.Image):
        image = surface_to_image(image)
    image.save(out_path(images_dir, rel), format="PNG", optimize=False, compress_level=9)
