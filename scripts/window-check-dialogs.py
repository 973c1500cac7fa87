#!/usr/bin/python3
"""Opens, by mouse clicks in a real window, every dialog of the world map's button column and its top bar, the
stage start's shop tabs and every in-play purchase, and keeps a picture of the window after each click.

usage (needs xdotool and xwd; scripts/install-deps.sh installs them):
    xvfb-run -a -s "-screen 0 1280x1024x24" scripts/window-check-dialogs.py build/debug/lumifrax OUT_DIR

First two prepared saves: the first stage won by the bot, or the first two (so the map shows its pet button and the
first pet prompt, whose OK leads where the pet button does), each with one visit of the map that takes the day's
VIP gift and closes the VIP dialog and the lottery wheel that open by themselves. The in-play purchases run on a
new player's save (no props). Then each check starts the game in a window on a copy of
that save, clicks its way there, waits, writes OUT_DIR/<check>.png from the window and quits; OUT_DIR/all.png puts
them side by side. The log of each run is OUT_DIR/<check>.log. Exit status 1 when a run fails to start."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageDraw

FRAME = (540, 960)
DESIGN_W = 640
DESIGN_H = FRAME[1] * DESIGN_W / FRAME[0]
DATE = "2026-12-25"  # every run's server date, so the day's VIP dialog opens only in the prepared visit
HOME_START = (320, 589)
STAGE_2 = (466, 156)  # the second stage's marker on the map once the first is won
PET_PROMPT_OK = (320, 455)  # the first pet prompt's OK
IN_PLAY_LEVEL = "14"  # a classic level on a moving field
STARTUP = 4  # seconds for the loading screen and the home screen's opening, or the level's first bubbles
BOTTOM_BUTTONS = {"rainbow": (53.5, 150), "fireball": (53.5, 250), "tank": (53.5, 350), "pet-skill": (53.5, 450)}


def picture_size(assets, rel):
    with Image.open(os.path.join(assets, "images", rel)) as image:
        return image.size


def map_column(assets):
    """The map's buttons and where they stand (design points), as MapsLayer places them."""
    W, H = DESIGN_W, DESIGN_H
    gw, gh = picture_size(assets, "ui/map/zc-ma-libao.png")
    vw, vh = picture_size(assets, "ui/map/zc-ma-qiandao.png")
    sw, sh = picture_size(assets, "ui/zc-ma-shezhi.png")
    pw, ph = picture_size(assets, "ui/map/zc-ma-chongwu.png")
    tw, th = picture_size(assets, "ui/map/zc-ma-tab-tc.png")
    return {
        "map-gift": (W / 8, H - 280),
        "map-vip": (W - gw / 2 - 4, H - gh / 2 - 220),
        "map-newbie-gift": (W / 8, H - gh / 2 - 460),
        "map-redeem": (W / 8, H - gh / 2 - 340),
        "map-strengthen": (W - gw / 2 - 4, H - vh / 2 - 100),
        "map-wheel": (W - vw / 2 - 4, H - gh / 2 - 340),
        "map-shop": (W / 8, H - 160),
        "map-settings": (sw / 2 + 20, sh / 2 + 20),
        "map-pets": (W - pw / 2 - 14, ph / 2 + 20),
        "map-power-tab": (tw / 2 + 20, H - th / 2 - 10),
        "map-diamond-tab": (W - tw / 2 - 20, H - th / 2 - 10),
    }


def window_point(design):
    """A design point (y up) as a pixel of the window (y down)."""
    scale = FRAME[0] / DESIGN_W
    return int(round(design[0] * scale)), int(round((DESIGN_H - design[1]) * scale))


def xwd_image(data):
    """The picture of an xwd dump of a 24-bit TrueColor window."""
    fields = struct.unpack(">25I", data[:100])
    header, width, height, byte_order, bits, line, ncolors = (fields[0], fields[4], fields[5], fields[7],
                                                              fields[11], fields[12], fields[19])
    if bits != 32:
        raise ValueError("xwd: %d bits a pixel, not 32" % bits)
    pixels = data[header + ncolors * 12:]
    return Image.frombuffer("RGB", (width, height), pixels, "raw", "BGRX" if byte_order == 0 else "XRGB", line, 1)


class Game:
    """One windowed run of the game on its own copy of the save."""

    def __init__(self, program, save, log, extra=()):
        self.folder = tempfile.mkdtemp(prefix="lumifrax-window-")
        shutil.copytree(save, self.folder, dirs_exist_ok=True)
        self.log = open(log, "w")
        self.process = subprocess.Popen(
            [program, "--writable-dir", self.folder, "--frame-size", "%dx%d" % FRAME, "--seed", "3",
             "--platform", "serverDate=" + DATE] + list(extra), stdout=self.log, stderr=subprocess.STDOUT)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Lumifrax"],
                               capture_output=True, text=True, timeout=30)
        self.window = found.stdout.split()[0] if found.stdout.split() else None

    def click(self, design, wait):
        x, y = window_point(design)
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"], check=True)
        time.sleep(wait)

    def capture(self, path):
        dump = subprocess.run(["xwd", "-silent", "-id", self.window], capture_output=True, check=True).stdout
        xwd_image(dump).save(path)

    def quit(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def prepare_save(program, out, name, stages):
    """The stages won by the bot, then one visit of the map that takes the day's VIP gift and closes the wheel
    (both open by themselves on the day's first visit)."""
    save = os.path.join(out, name)
    shutil.rmtree(save, ignore_errors=True)
    for stage in stages:
        subprocess.run([program, "--headless", "--writable-dir", save, "--seed", "3", "--autoplay", stage],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=300)
    game = Game(program, save, os.path.join(out, name + ".log"))
    time.sleep(STARTUP)
    game.click(HOME_START, 4)
    game.capture(os.path.join(out, name + "-daily-vip.png"))
    game.click((416, 224), 2)  # the day's gift: taken, the VIP dialog stays away for the day
    game.click((589, 980), 2)  # the VIP dialog's close button
    game.capture(os.path.join(out, name + "-daily-wheel.png"))
    game.click((614, 954), 2)  # the wheel's close button
    shutil.copytree(game.folder, save, dirs_exist_ok=True)
    game.quit()
    return save


def contact_sheet(pictures, path):
    thumb = (FRAME[0] // 3, FRAME[1] // 3)
    columns = 6
    rows = (len(pictures) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * thumb[0], rows * (thumb[1] + 16)), (30, 30, 40))
    draw = ImageDraw.Draw(sheet)
    for i, (name, picture) in enumerate(pictures):
        x, y = (i % columns) * thumb[0], (i // columns) * (thumb[1] + 16)
        with Image.open(picture) as image:
            sheet.paste(image.resize(thumb), (x, y + 16))
        draw.text((x + 4, y + 2), name, fill=(255, 255, 255))
    sheet.save(path)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    assets = os.path.join(os.path.dirname(program), "assets")
    os.makedirs(out, exist_ok=True)
    # Stage 1 won: the map without the pet prompt, which holds every other button while it waits.
    save = prepare_save(program, out, "save", ["1:1"])
    # Stage 2 won too: the pet button and its first prompt, whose OK is the pet button's way in.
    pet_save = prepare_save(program, out, "save-pets", ["1:1", "1:2"])
    fresh = os.path.join(out, "fresh")  # a new player: no props
    os.makedirs(fresh, exist_ok=True)
    pictures = [("daily-vip", os.path.join(out, "save-daily-vip.png")),
                ("daily-wheel", os.path.join(out, "save-daily-wheel.png"))]
    column = map_column(assets)
    checks = [(name, save, [HOME_START, spot], ()) for name, spot in column.items() if name != "map-pets"]
    checks += [("map-pets-prompt", pet_save, [HOME_START, PET_PROMPT_OK], ())]
    # The stage start dialog's top bar: its power and diamond tabs.
    checks += [("start-power-tab", save, [HOME_START, STAGE_2, column["map-power-tab"]], ()),
               ("start-diamond-tab", save, [HOME_START, STAGE_2, column["map-diamond-tab"]], ())]
    checks += [("play-" + name, fresh, [spot], ("--level", IN_PLAY_LEVEL)) for name, spot in BOTTOM_BUTTONS.items()]
    failed = False
    for name, folder, clicks, extra in checks:
        game = Game(program, folder, os.path.join(out, name + ".log"), extra)
        if not game.window:
            print("window-check: no window for " + name, file=sys.stderr)
            failed = True
            game.quit()
            continue
        time.sleep(STARTUP)
        for spot in clicks:
            game.click(spot, 3)
        game.capture(os.path.join(out, name + ".png"))
        game.quit()
        pictures.append((name, os.path.join(out, name + ".png")))
        print("window-check: " + name)
    contact_sheet(pictures, os.path.join(out, "all.png"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
