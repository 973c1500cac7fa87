"""Writing layout files (docs/layout-format.md) from a small vocabulary: a dialog panel with its background, a
title ribbon, texts, pill buttons, a close button and plain pictures, plus the opening ("dakai") and idle
("daiji") animations every dialog plays.

    dlg = DialogLayout(560, 400)               # root "Panel_1", background picture made to measure
    dlg.title("TitleLabel")
    dlg.text("MsgLabel", 280, 220, 460, 200)
    dlg.button("OkButton", 280, 70, "green")
    dlg.close_button()
    dlg.write(images_dir, "ui/commondlg.json")

Positions are the widget's centre in the panel's space, design points, y up. Pictures shared by every dialog
are written once by write_common_pictures.
"""
import json

from ..art import dialog_art
from .files import save_png, write_text

COMMON = "ui/common/"
BUTTON_SIZE = (240, 88)
CLOSE_SIZE = 76
RIBBON_SIZE = (420, 84)
SPARKLE_SIZE = 40
WHITE = [255, 255, 255]


def button_picture(colour, pressed=False):
    return "%sbtn_%s%s.png" % (COMMON, colour, "_down" if pressed else "")


def write_common_pictures(images_dir):
    """The buttons, close button, ribbon and twinkle the vocabulary's widgets show."""
    for colour in sorted(dialog_art.BUTTON_COLOURS):
        for pressed in (False, True):
            save_png(dialog_art.pill_button(*BUTTON_SIZE, colour, pressed), images_dir,
                     button_picture(colour, pressed))
    save_png(dialog_art.close_button(CLOSE_SIZE), images_dir, COMMON + "btn_close.png")
    save_png(dialog_art.close_button(CLOSE_SIZE, True), images_dir, COMMON + "btn_close_down.png")
    save_png(dialog_art.ribbon(*RIBBON_SIZE), images_dir, COMMON + "ribbon.png")
    save_png(dialog_art.sparkle(SPARKLE_SIZE), images_dir, COMMON + "sparkle.png")


class DialogLayout:
    """One dialog's layout: a root panel "Panel_1" of w x h holding its background, then the widgets added."""

    def __init__(self, w, h, background=True, root_name="Panel_1", opening="dakai"):
        self.w, self.h = w, h
        self.opening = opening  # a few layouts name their opening "daikai"
        self.root = {"class": "Panel", "name": root_name, "width": w, "height": h, "children": []}
        self._tag = 0
        self._opening = []   # tracks of "dakai"
        self._idle = []      # tracks of "daiji"
        self.pictures = {}   # rel → PIL image, written with the layout
        if background:
            rel = "%spanel_%dx%d.png" % (COMMON, w, h)
            self.pictures[rel] = dialog_art.panel(w, h)
            self.image("Image_bg", w / 2, h / 2, rel)

    def _next_tag(self):
        self._tag += 1
        return self._tag

    def add(self, widget, parent=None):
        """Adds a widget object (a dict in the file's format) to the root or to a parent widget."""
        (parent or self.root).setdefault("children", []).append(widget)
        return widget

    def image(self, name, x, y, picture, parent=None, **keys):
        return self.add(dict({"class": "ImageView", "name": name, "x": x, "y": y, "image": picture}, **keys), parent)

    def text(self, name, x, y, w, h, size=24, colour=WHITE, text="", h_align="center", v_align="center",
             parent=None, **keys):
        widget = {"class": "Text", "name": name, "x": x, "y": y, "width": w, "height": h, "text": text,
                  "fontSize": size, "textColor": colour, "hAlign": h_align, "vAlign": v_align,
                  "shadow": {"color": [0, 0, 0], "x": 2, "y": -2}}
        widget.update(keys)
        return self.add(widget, parent)

    def title(self, name="TitleLabel", text=""):
        """The gold ribbon across the panel's top edge with a text widget on it."""
        ribbon = self.image(name + "Ribbon", self.w / 2, self.h - 8, COMMON + "ribbon.png",
                            actionTag=self._next_tag())
        self.drop_in(ribbon)
        return self.text(name, RIBBON_SIZE[0] / 2, RIBBON_SIZE[1] / 2 + 4, RIBBON_SIZE[0] - 110, 44, size=30,
                         text=text, parent=ribbon)

    def button(self, name, x, y, colour="green", caption=None, parent=None, pop_frame=2):
        """A pill button; `caption` puts a title on it (most captions come from the code's texts)."""
        widget = {"class": "Button", "name": name, "x": x, "y": y, "normal": button_picture(colour),
                  "pressed": button_picture(colour, True), "actionTag": self._next_tag()}
        if caption is not None:
            widget.update({"titleText": caption, "titleFontSize": 30, "titleColor": WHITE})
        self.add(widget, parent)
        self.pop_in(widget, pop_frame)
        return widget

    def close_button(self, name="CloseButton"):
        """The red close bubble on the panel's top right corner."""
        widget = {"class": "Button", "name": name, "x": self.w - 30, "y": self.h - 30,
                  "normal": COMMON + "btn_close.png", "pressed": COMMON + "btn_close_down.png",
                  "actionTag": self._next_tag()}
        self.add(widget)
        self.pop_in(widget, 4)
        return widget

    def sparkles(self, places):
        """Twinkles at (x, y) points that flash one after another while the dialog idles."""
        for i, (x, y) in enumerate(places):
            widget = self.image("Sparkle_%d" % (i + 1), x, y, COMMON + "sparkle.png", opacity=0,
                                actionTag=self._next_tag())
            start = i * 7
            self._idle.append({"actionTag": widget["actionTag"], "frames": [
                {"frame": 0, "opacity": 0, "scale": 0.4},
                {"frame": start, "opacity": 0, "scale": 0.4},
                {"frame": start + 4, "opacity": 255, "scale": 1.0, "rotation": 45},
                {"frame": start + 9, "opacity": 0, "scale": 0.4, "rotation": 90},
                {"frame": 30, "opacity": 0}]})

    # ---- animations ----

    def _tagged(self, widget):
        if not widget.get("actionTag"):
            widget["actionTag"] = self._next_tag()
        return widget["actionTag"]

    def pop_in(self, widget, start):
        """Opening: the widget grows from nothing with a small overshoot, from frame `start`."""
        self._opening.append({"actionTag": self._tagged(widget), "frames": [
            {"frame": 0, "scale": 0}, {"frame": start, "scale": 0, "easing": "quadOut"},
            {"frame": start + 5, "scale": 1.12}, {"frame": start + 7, "scale": 1.0}]})

    def drop_in(self, widget):
        """Opening: the widget falls into place from above and settles."""
        y = widget["y"]
        self._opening.append({"actionTag": self._tagged(widget), "frames": [
            {"frame": 0, "y": y + 60, "opacity": 0, "easing": "quadIn"},
            {"frame": 5, "y": y - 6, "opacity": 255}, {"frame": 7, "y": y}]})

    def fade_in(self, widget, start=0):
        self._opening.append({"actionTag": self._tagged(widget), "frames": [
            {"frame": 0, "opacity": 0}, {"frame": start, "opacity": 0}, {"frame": start + 5, "opacity": 255}]})

    def breathe(self, widget):
        """Idle: the widget swells a little and back, once every two seconds."""
        self._idle.append({"actionTag": self._tagged(widget), "frames": [
            {"frame": 0, "scale": 1.0, "easing": "sineInOut"}, {"frame": 10, "scale": 1.05, "easing": "sineInOut"},
            {"frame": 20, "scale": 1.0}]})

    def document(self, sheets=()):
        idle = self._idle
        if not idle:  # a looping animation needs a length: hold the first widget still for two seconds
            first = self.root["children"][0]
            idle = [{"actionTag": self._tagged(first), "frames": [{"frame": 0}, {"frame": 20}]}]
        return {"type": "layout", "version": 1, "sheets": list(sheets), "root": self.root, "animations": [
            {"name": self.opening, "unitTime": 0.05, "tracks": self._opening},
            {"name": "daiji", "unitTime": 0.1, "loop": True, "tracks": idle}]}

    def write(self, images_dir, rel, sheets=()):
        """Writes the layout file and the pictures made for it."""
        for picture_rel in sorted(self.pictures):
            save_png(self.pictures[picture_rel], images_dir, picture_rel)
        write_text(images_dir, rel, json.dumps(self.document(sheets), indent=1, sort_keys=True) + "\n")
