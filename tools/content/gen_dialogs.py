"""The dialogs' shared pictures (tools/content/lib/layout.py) and the short-text dialog "ui/commondlg.json":
"Panel_1" holding "CloseButton", "OkButton" and the message text "MsgLabel", with "dakai" and "daiji"."""
from .lib.layout import DialogLayout, write_common_pictures

COMMON_SIZE = (560, 400)


def common_dialog():
    w, h = COMMON_SIZE
    dlg = DialogLayout(w, h)
    message = dlg.text("MsgLabel", w / 2, h / 2 + 40, w - 110, 200, size=24)
    dlg.fade_in(message, 1)
    ok = dlg.button("OkButton", w / 2, 86, "green")
    dlg.breathe(ok)
    dlg.close_button()
    dlg.sparkles([(70, h - 40), (w - 120, 52), (40, 130)])
    return dlg


def generate(images_dir):
    write_common_pictures(images_dir)
    common_dialog().write(images_dir, "ui/commondlg.json")
