"""The three language files "lang/cn.txt", "lang/en.txt" and "lang/hk.txt" from data/texts.json.

Each line is key=text; a newline inside a text is written as backslash-n. Empty texts are not allowed:
the reader skips a line that ends right after its "=".
"""
import json
import os

from .lib.files import write_text

LANGUAGES = (("cn", "simplified Chinese"), ("en", "English"), ("hk", "traditional Chinese"))
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data", "texts.json")


def load_texts():
    """key → {language → text}, in file order."""
    with open(SOURCE, encoding="utf-8") as f:
        return json.load(f)


def line(key, text):
    if not key or "=" in key or key.startswith("#") or "\n" in key:
        raise ValueError("unusable text key %r" % key)
    if not text or "\r" in text or "\\" in text:
        raise ValueError("unusable text for %r: %r" % (key, text))
    return "%s=%s\n" % (key, text.replace("\n", "\\n"))


def generate(images_dir):
    texts = load_texts()
    for lang, name in LANGUAGES:
        body = ["# Lumifrax texts, %s\n" % name]
        for key, by_lang in texts.items():
            if lang not in by_lang:
                raise ValueError("text %r has no %s version" % (key, lang))
            body.append(line(key, by_lang[lang]))
        write_text(images_dir, "lang/%s.txt" % lang, "".join(body))
