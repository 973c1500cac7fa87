#!/usr/bin/python3
"""Checks that the bundled font opens and renders with Pillow and with SDL2_ttf (what the game uses).

usage: check_font_renders.py ASSETS_DIR   (the folder holding images/)
"""
import ctypes
import os
import sys

from PIL import ImageFont

SAMPLE = "Lumifrax 123 点击屏幕任意处继续，恭喜获得！"


def main():
    path = os.path.join(sys.argv[1], "images", "fonts", "LumifraxSans.ttf")
    box = ImageFont.truetype(path, 24).getbbox(SAMPLE)
    ttf = ctypes.CDLL("libSDL2_ttf-2.0.so.0")
    ttf.TTF_OpenFont.restype = ctypes.c_void_p
    ttf.TTF_RenderUTF8_Blended.restype = ctypes.c_void_p
    ttf.TTF_RenderUTF8_Blended.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_uint32]
    ttf.TTF_GlyphIsProvided.argtypes = [ctypes.c_void_p, ctypes.c_uint16]
    if ttf.TTF_Init() != 0:
        print("TTF_Init failed")
        return 1
    font = ttf.TTF_OpenFont(path.encode(), 24)
    missing = [c for c in SAMPLE if c != " " and not ttf.TTF_GlyphIsProvided(font, ord(c))] if font else None
    surface = ttf.TTF_RenderUTF8_Blended(font, SAMPLE.encode(), 0xFF000000) if font else None
    ok = box[2] > box[0] and font and surface and not missing
    print("Pillow box %s; SDL2_ttf %s%s" % (box, "renders" if surface else "cannot render",
                                            ", missing %r" % missing if missing else ""))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
