"""Every sound effect, character voice and background tune the game plays, synthesised and encoded as MP3."""
import os
from concurrent.futures import ThreadPoolExecutor

from .audio.effects import EFFECTS
from .audio.encode import write_mp3
from .audio.music import MUSIC
from .audio.synth import normalize
from .audio.voices import VOICES
from .lib.files import out_path

EFFECT_KBPS = 96
MUSIC_KBPS = 128


def _make(images_dir, rel, recipe, stereo):
    signal = recipe()
    if not stereo:
        signal = normalize(signal)
    write_mp3(out_path(images_dir, rel), signal, MUSIC_KBPS if stereo else EFFECT_KBPS, 2 if stereo else 1)


def generate(images_dir):
    jobs = [(rel, recipe, True) for rel, recipe in MUSIC.items()]
    jobs += [(rel, recipe, False) for rel, recipe in sorted({**EFFECTS, **VOICES}.items())]
    # numpy and lame both work outside the interpreter lock, so threads keep every core busy
    with ThreadPoolExecutor(max_workers=min(len(jobs), os.cpu_count() or 1)) as pool:
        for future in [pool.submit(_make, images_dir, rel, recipe, stereo) for rel, recipe, stereo in jobs]:
            future.result()
