"""The bundled font "fonts/LumifraxSans.ttf": Noto Sans CJK SC cut down to the characters the game shows,
with its licence beside it.

It keeps printable ASCII, CJK punctuation, full-width forms, every character of every text file the
other generators wrote (*.txt, *.json, *.plist under the images folder) and font_extra_chars.txt (texts
the code draws without a language file). It runs last, after those files exist.
"""
import glob
import os

from fontTools import subset
from fontTools.ttLib import TTFont

from .lib.files import out_path, write_text

RUN_LAST = True

SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FACE = 2  # the collection's Simplified Chinese face
LICENSE_SOURCE = "/usr/share/doc/fonts-noto-cjk/copyright"
EXTRA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "font_extra_chars.txt")
FAMILY = "Lumifrax Sans"

BASE_RANGES = [
    (0x20, 0x7E),      # printable ASCII
    (0xA0, 0xFF),      # Latin-1 signs (©, °, ×, ·, accents)
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x3000, 0x303F),  # CJK punctuation
    (0xFF01, 0xFF5E),  # full-width forms
    (0xFFE0, 0xFFE6),  # full-width signs
]


def wanted_text(images_dir):
    chars = set()
    for lo, hi in BASE_RANGES:
        chars.update(chr(c) for c in range(lo, hi + 1))
    names = []
    for ext in ("txt", "json", "plist"):
        names += glob.glob(os.path.join(images_dir, "**", "*." + ext), recursive=True)
    names.append(EXTRA)
    for name in sorted(names):
        with open(name, encoding="utf-8") as f:
            chars.update(f.read())
    return "".join(sorted(c for c in chars if c.isprintable() or c == "\u3000"))


def _license_text(copyright_notice):
    """The OFL text from Debian's copyright file, preceded by the font's own notice."""
    lines = []
    with open(LICENSE_SOURCE, encoding="utf-8") as f:
        stanzas = f.read().split("\n\n")
    for stanza in stanzas:
        rows = stanza.split("\n")
        # the stand-alone stanza: its first line names the licence, the text follows indented
        if rows[0].strip() == "License: SIL-1.1" and len(rows) > 2:
            lines = ["" if r.strip() == "." else r[1:] for r in rows[1:] if r.startswith(" ")]
            break
    if not lines:
        raise ValueError("no SIL Open Font License text in " + LICENSE_SOURCE)
    head = [
        "fonts/LumifraxSans.ttf is a subset of Noto Sans CJK SC (Regular), renamed \"%s\"." % FAMILY,
        "",
        copyright_notice,
        "",
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "",
    ]
    return "\n".join(head + lines) + "\n"


def _rename(font):
    names = font["name"]
    notice = names.getDebugName(0)
    for rec in list(names.names):
        if rec.nameID in (16, 17, 21, 22):
            names.removeNames(nameID=rec.nameID)
    values = {1: FAMILY, 2: "Regular", 3: FAMILY + " Regular (subset of Noto Sans CJK SC)",
              4: FAMILY + " Regular", 6: "LumifraxSans-Regular"}
    for rec in names.names:
        if rec.nameID in values:
            rec.string = values[rec.nameID]
    cff = font["CFF "].cff
    cff.fontNames = ["LumifraxSans-Regular"]
    top = cff.topDictIndex[0]
    for key, value in (("FullName", FAMILY + " Regular"), ("FamilyName", FAMILY)):
        if hasattr(top, key):
            setattr(top, key, value)
    return notice


def generate(images_dir):
    font = TTFont(SOURCE, fontNumber=FACE, recalcTimestamp=False, recalcBBoxes=True)
    family = font["name"].getDebugName(1) or ""
    if not family.endswith(" SC"):
        raise ValueError("face %d of %s is %r, not the SC face" % (FACE, SOURCE, family))
    options = subset.Options()
    options.notdef_outline = True  # a missing character shows as a box, not as nothing
    options.recalc_timestamp = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=wanted_text(images_dir))
    subsetter.subset(font)
    notice = _rename(font)
    font["head"].modified = font["head"].created  # fixed: the source's own date, not today's
    font.save(out_path(images_dir, "fonts/LumifraxSans.ttf"))
    write_text(images_dir, "fonts/LICENSE-NotoSansCJK.txt", _license_text(notice))
