"""ingame/bubbles.plist: every bubble picture, the group covers and the bubble frame animations."""
from .art import bubble_art as b
from .art import card_art as ca
from .art import group_art as ga
from .art import skill_and_frames_art as sp
from .lib.sheet import SpriteSheet


def generate(images_dir):
    sheet = SpriteSheet()
    for name in b.COLOUR_ORDER:
        sheet.add("bubble_%s.png" % name, b.colour_frame(name))
        sheet.add("bubble_symbol_%s.png" % name, b.symbol_frame(name))
    sheet.add("bubble_Highlight.png", b.highlight_frame())
    sheet.add("bubble_transparent.png", b.transparent_frame())
    sheet.add("bubble_save.png", b.save_frame())
    sheet.add("bubble_black.png", b.black_frame())
    sheet.add("bubble_rainbow.png", b.rainbow_frame())
    sheet.add("xuanfeng.png", b.vortex_frame())
    sheet.add("bubble_lineblast.png", b.lineblast_frame())
    sheet.add("bubble_bomb.png", b.bomb_frame())
    for skill in range(1, 6):
        sheet.add("bubble_petskill_%02d.png" % skill, sp.skill_frame(skill))
    sheet.add_frames("bubble_shinning_%02d.png", sp.SHINE_FRAMES, sp.shine_frame)
    sheet.add_frames("yunwu_%02d.png", sp.CLOUD_FRAMES, sp.cloud_frame)
    sheet.add_frames("huoqiu_%02d.png", sp.FIRE_FRAMES, sp.fire_frame)
    sheet.add("bubble_kapian_bg.png", ca.card_bg_frame())
    sheet.add("bubble_kapian_guangze.png", ca.card_gloss_frame())
    for animal in sorted(ca.ANIMALS):
        sheet.add("bubble_kapian_%s.png" % animal, ca.animal_frame(animal))
    for shape in sorted(ga.SHAPES):
        sheet.add("%s_01.png" % shape, ga.base_frame(shape))
        sheet.add("%s_02.png" % shape, ga.cover_frame(shape))
    sheet.write(images_dir, "ingame/bubbles.plist")
