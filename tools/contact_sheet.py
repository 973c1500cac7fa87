#!/usr/bin/python3
"""Draws every sprite-sheet frame, bitmap-font page and loose picture of a content tree into one PNG,
rebuilt from the plists (so it also shows whether trim offsets are right).

usage: contact_sheet.py IMAGES_DIR OUT.png [--bg=#rrggbb] [--scale=N]   (N enlarges pictures up to 200 px)
"""
import glob
import os
import plistlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def nums(text):
    return [int(float(v)) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def sheet_frames(plist_path):
    with open(plist_path, "rb") as f:
        doc = plistlib.load(f)
    tex = Image.open(os.path.join(os.path.dirname(plist_path), doc["metadata"]["textureFileName"])).convert("RGBA")
    out = []
    for name in sorted(doc["frames"]):
        fr = doc["frames"][name]
        x, y, w, h = nums(fr["frame"])
        ox, oy = nums(fr["offset"])
        sw, sh = nums(fr["sourceSize"])
        if fr.get("rotated"):
            piece = tex.crop((x, y, x + h, y + w)).rotate(90, expand=True)
        else:
            piece = tex.crop((x, y, x + w, y + h))
        img = Image.new("RGBA", (sw, sh))
        img.alpha_composite(piece, ((sw - w) // 2 + ox, (sh - h) // 2 - oy))
        out.append((name, img))
    return out


def fnt_sample(fnt_path, text="0123456789 12/30 99+ x5 X2 *3 50% 01:25 -3.5"):
    """Sets a line of text with a bitmap font, from its .fnt metrics."""
    chars, common, page = {}, {}, None
    for line in open(fnt_path, encoding="utf-8"):
        tag, _, rest = line.partition(" ")
        fields = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', rest))
        if tag == "common":
            common = {k: int(v) for k, v in fields.items() if v.lstrip("-").isdigit()}
        elif tag == "page":
            page = Image.open(os.path.join(os.path.dirname(fnt_path), fields["file"].strip('"'))).convert("RGBA")
        elif tag == "char":
            chars[chr(int(fields["id"]))] = {k: int(v) for k, v in fields.items()}
    width = sum(chars[c]["xadvance"] for c in text if c in chars) + 20
    img = Image.new("RGBA", (width, common["lineHeight"] + 10))
    x = 5
    for c in text:
        g = chars.get(c)
        if not g:
            continue
        if g["width"]:
            piece = page.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
            img.alpha_composite(piece, (x + g["xoffset"], 5 + g["yoffset"]))
        x += g["xadvance"]
    return img


def main():
    images, out = sys.argv[1], sys.argv[2]
    bg = "#7a8a99"
    scale = 1
    for a in sys.argv[3:]:
        if a.startswith("--bg="):
            bg = a[5:]
        if a.startswith("--scale="):
            scale = int(a[8:])
    items = []
    sheet_pngs = set()
    for plist in sorted(glob.glob(os.path.join(images, "**", "*.plist"), recursive=True)):
        rel = os.path.relpath(plist, images)
        sheet_pngs.add(os.path.splitext(plist)[0] + ".png")
        for name, img in sheet_frames(plist):
            items.append(("%s\n%s" % (os.path.basename(rel), name), img))
    for fnt in sorted(glob.glob(os.path.join(images, "**", "*.fnt"), recursive=True)):
        sheet_pngs.add(os.path.splitext(fnt)[0] + ".png")
        items.append((os.path.relpath(fnt, images), fnt_sample(fnt)))
    for png in sorted(glob.glob(os.path.join(images, "**", "*.png"), recursive=True)):
        if png in sheet_pngs:
            continue
        img = Image.open(png).convert("RGBA")
        if img.size[0] > 320:
            img = img.resize((img.size[0] // 2, img.size[1] // 2), Image.LANCZOS)
        items.append((os.path.relpath(png, images), img))
    font = ImageFont.truetype(LABEL_FONT, 10)
    cols_w = 1200
    x = y = 0
    row_h = 0
    places = []
    # only small pictures are enlarged
    items = [(label, img.resize((img.size[0] * scale, img.size[1] * scale), Image.NEAREST)
              if scale != 1 and max(img.size) <= 200 else img) for label, img in items]
    for label, img in items:
        w, h = img.size
        cell_w, cell_h = max(w, 120) + 10, h + 34
        if x + cell_w > cols_w:
            x, y, row_h = 0, y + row_h, 0
        places.append((x, y, label, img))
        x += cell_w
        row_h = max(row_h, cell_h)
    sheet = Image.new("RGBA", (cols_w, y + row_h), bg)
    dr = ImageDraw.Draw(sheet)
    for x, y, label, img in places:
        sheet.alpha_composite(img, (x + 5, y + 4))
        dr.text((x + 5, y + img.size[1] + 5), label, fill="white", font=font)
    sheet.save(out)


if __name__ == "__main__":
    main()
