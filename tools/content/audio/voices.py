"""The characters' voice cues: short sung "words" from a formant voice, not speech.

Each cue is a few syllables; a syllable is an onset (breath, hiss or burst), a voiced part that glides through
vowel targets while the pitch follows a contour, and an optional coda. The voice is additive: harmonics of the
pitch weighted by the vowel's formant peaks, so vowels and pitch glide smoothly.
"""
import math

import numpy as np

from .synth import adsr, band, fade, noise, perc, reverb, samples, sequence, times

# formant centres (Hz) of an adult voice, and each target's loudness
TARGETS = {
    "a": ((730, 1090, 2440), 1.0),
    "e": ((530, 1840, 2480), 0.9),
    "i": ((300, 2250, 3000), 0.8),
    "o": ((570, 840, 2410), 0.95),
    "u": ((320, 870, 2240), 0.85),
    "y": ((300, 1750, 2250), 0.8),
    "er": ((490, 1350, 1690), 0.9),
    "n": ((260, 1150, 2400), 0.35),
    "m": ((250, 1000, 2300), 0.35),
    "l": ((360, 1300, 2600), 0.5),
    "ng": ((280, 900, 2300), 0.4),
}
MURMURS = ("n", "m", "l", "ng")
FORMANT_GAINS = (1.0, 0.55, 0.22)
FORMANT_WIDTHS = (80.0, 100.0, 150.0)

# the three characters: the mother (_m), the son (_s) and the father (_f)
SPEAKERS = {
    "m": {"f0": 265.0, "scale": 1.17, "breath": 0.05, "seed": 1},
    "s": {"f0": 390.0, "scale": 1.32, "breath": 0.04, "seed": 2},
    "f": {"f0": 122.0, "scale": 0.98, "breath": 0.06, "seed": 3},
}


def _tracks(nuclei, n):
    """Per-sample formant frequencies (3 x n) and loudness (n) gliding through the targets."""
    weights = [0.35 if key in MURMURS else 1.0 for key in nuclei]
    edges = np.concatenate([[0.0], np.cumsum(weights)]) / sum(weights)
    centres = (edges[:-1] + edges[1:]) / 2
    x = np.linspace(0.0, 1.0, n)
    formants = np.array([[TARGETS[k][0][i] for k in nuclei] for i in range(3)], dtype=float)
    loud = np.array([TARGETS[k][1] for k in nuclei], dtype=float)
    f_tracks = np.array([np.interp(x, centres, formants[i]) for i in range(3)])
    return f_tracks, np.interp(x, centres, loud)


def _voiced(nuclei, length, f0, contour, speaker, seed):
    n = samples(length)
    t = times(n)
    rise = np.interp(np.linspace(0, 1, n), np.linspace(0, 1, len(contour)), contour)
    wobble = 1.0 + 0.012 * np.sin(2 * math.pi * 5.2 * t + seed) + 0.004 * np.sin(2 * math.pi * 11.3 * t)
    pitch = f0 * rise * wobble
    ph = 2 * math.pi * np.cumsum(pitch) / 44100.0
    formants, loud = _tracks(nuclei, n)
    formants = formants * speaker["scale"]
    out = np.zeros(n)
    top = int(min(5500.0 * speaker["scale"], 16000.0) / float(np.min(pitch)))
    for k in range(1, top + 1):
        fk = k * pitch
        weight = np.zeros(n)
        for gain, width, centre in zip(FORMANT_GAINS, FORMANT_WIDTHS, formants):
            weight += gain / (1.0 + ((fk - centre) / (width * speaker["scale"])) ** 2)
        out += weight / k ** 0.7 * np.sin(k * ph)
    breath = band(noise(length, seed), lo=500, hi=5000) * speaker["breath"] * 2
    return (out + breath) * loud * adsr(n, 0.018, 0.04, 0.9, 0.05)


def _hiss(kind, seed):
    """The noise of a consonant: (sound, voicing delay in seconds)."""
    if kind == "h":
        length, lo, hi, gain = 0.06, 400, 4000, 0.25
    elif kind == "s":
        length, lo, hi, gain = 0.08, 4500, 11000, 0.22
    elif kind in ("x", "sh"):
        length, lo, hi, gain = 0.07, 2500, 8000, 0.22
    elif kind in ("j", "q", "ch"):
        length, lo, hi, gain = 0.045, 2000, 7000, 0.3
    elif kind == "f":
        length, lo, hi, gain = 0.06, 1500, 8000, 0.12
    elif kind in ("p", "t", "k"):
        length, lo, hi, gain = 0.03, 800, 7000, 0.45
    else:  # b, d, g: a soft burst, voicing right away
        length, lo, hi, gain = 0.012, 300, 4000, 0.3
    n = samples(length)
    env = perc(n, 0.002, length / 2.5) if kind in ("p", "t", "k", "b", "d", "g") else adsr(n, 0.01, 0.01, 0.9, 0.02)
    return band(noise(length, seed), lo=lo, hi=hi) * env * gain, length * (0.8 if kind not in "bdg" else 0.5)


def _split(letters):
    """Onset or coda letters as consonant tokens ("ch", "sh", "ng" stay whole)."""
    tokens, i = [], 0
    while i < len(letters):
        pair = letters[i:i + 2]
        if pair in ("ch", "sh", "ng"):
            tokens.append(pair)
            i += 2
        else:
            tokens.append(letters[i])
            i += 1
    return tokens


def syllable(onset, nuclei, length, contour, speaker, seed, coda=""):
    """One syllable as samples."""
    nuclei = list(nuclei)
    parts = []
    at = 0.0
    for token in _split(onset):
        if token in MURMURS:
            nuclei.insert(0, token)
        else:
            sound, delay = _hiss(token, seed)
            parts.append((at, sound, 1.0))
            at += delay
    tail = []
    for token in _split(coda):
        if token in MURMURS:
            nuclei.append(token)
        else:
            tail.append(token)
    voiced = _voiced(nuclei, length, speaker["f0"], contour, speaker, seed)
    parts.append((at, voiced, 1.0))
    at += length
    for token in tail:
        sound, delay = _hiss(token, seed + 1)
        at += 0.025 if token in ("t", "k", "p") else 0.0
        parts.append((at, sound, 0.8))
        at += delay
    return sequence(parts)


def cue(speaker_key, syllables, gap=0.02):
    """A whole cue: syllables (onset, nuclei, length, contour[, coda[, pause after]]) one after another."""
    speaker = SPEAKERS[speaker_key]
    parts, at = [], 0.0
    for i, s in enumerate(syllables):
        onset, nuclei, length, contour = s[:4]
        coda = s[4] if len(s) > 4 else ""
        pause = s[5] if len(s) > 5 else gap
        sound = syllable(onset, nuclei, length, contour, speaker, speaker["seed"] * 100 + i, coda)
        parts.append((at, sound, 1.0))
        at += len(sound) / 44100.0 + pause - 0.03
    return fade(reverb(sequence(parts), 0.35, 0.12), 0.002, 0.04)


def laugh(speaker_key, vowel, count, length, start, end, onset="h"):
    contours = np.linspace(start, end, count)
    return cue(speaker_key, [(onset, [vowel], length, (c * 1.04, c)) for c in contours], gap=0.05)


# file name → recipe
VOICES = {
    # the mother: warm and encouraging
    "sound/hello_m.mp3": lambda: cue("m", [("h", ["e"], 0.14, (1.0, 1.1)), ("l", ["o", "u"], 0.32, (1.3, 1.25, 0.95))]),
    "sound/nuli_m.mp3": lambda: cue("m", [("n", ["u"], 0.2, (1.1, 1.0)), ("l", ["i"], 0.3, (1.15, 0.92))]),
    "sound/jiayou_m.mp3": lambda: cue("m", [("j", ["i", "a"], 0.22, (1.0, 1.15)), ("", ["o", "u"], 0.34, (1.3, 1.3, 1.05))]),
    "sound/perfect_m.mp3": lambda: cue("m", [("p", ["er"], 0.16, (1.1, 1.2)), ("f", ["e"], 0.22, (1.35, 1.1), "kt")]),
    "sound/bang_m.mp3": lambda: cue("m", [("b", ["a"], 0.34, (1.35, 1.3, 0.95), "ng")]),
    "sound/laugh_m.mp3": lambda: laugh("m", "a", 4, 0.1, 1.35, 1.05),
    "sound/jixu_m.mp3": lambda: cue("m", [("j", ["i"], 0.2, (1.05, 0.95)), ("x", ["y"], 0.28, (1.0, 1.12))]),
    "sound/fail_m.mp3": lambda: cue("m", [("", ["a", "i"], 0.22, (1.25, 1.05)), ("", ["i", "a"], 0.42, (1.1, 0.72))]),
    # the son: high and bouncy
    "sound/me_s.mp3": lambda: cue("s", [("m", ["i"], 0.3, (1.0, 1.1, 1.3))]),
    "sound/best_s.mp3": lambda: cue("s", [("b", ["e"], 0.24, (1.25, 1.1), "st")]),
    "sound/bang_s.mp3": lambda: cue("s", [("b", ["a"], 0.3, (1.2, 1.25, 1.0), "ng")]),
    "sound/lihai_s.mp3": lambda: cue("s", [("l", ["i"], 0.16, (1.1, 1.0)), ("h", ["a", "i"], 0.3, (1.3, 0.9))]),
    "sound/laugh2_s.mp3": lambda: laugh("s", "i", 3, 0.09, 1.25, 1.1),
    "sound/laugh3_s.mp3": lambda: laugh("s", "e", 5, 0.07, 1.1, 1.35),
    "sound/all_s.mp3": lambda: cue("s", [("", ["o"], 0.34, (1.0, 1.25, 1.1), "l")]),
    "sound/goon_s.mp3": lambda: cue("s", [("g", ["o"], 0.16, (1.1, 1.2)), ("", ["o", "a"], 0.3, (1.3, 1.0), "n")]),
    # the father: low and hearty
    "sound/play_f.mp3": lambda: cue("f", [("pl", ["e", "i"], 0.36, (1.1, 1.2, 0.95))]),
    "sound/ok_f.mp3": lambda: cue("f", [("", ["o", "u"], 0.16, (1.0, 1.05)), ("k", ["e", "i"], 0.3, (1.2, 0.95))]),
    "sound/nitian_f.mp3": lambda: cue("f", [("n", ["i"], 0.2, (1.1, 0.9)), ("t", ["i", "a"], 0.34, (1.25, 1.25), "n")]),
    "sound/oktoo_f.mp3": lambda: cue("f", [("", ["o"], 0.14, (1.0, 1.05)), ("k", ["e", "i"], 0.2, (1.15, 1.05)),
                                         ("t", ["u"], 0.3, (1.2, 1.3, 1.0))]),
    "sound/laugh1_f.mp3": lambda: laugh("f", "o", 3, 0.15, 1.15, 0.95),
    "sound/laugh2_f.mp3": lambda: laugh("f", "a", 4, 0.11, 1.3, 1.0),
    "sound/laugh3_f.mp3": lambda: laugh("f", "a", 6, 0.09, 1.1, 1.35),
    "sound/fail_f.mp3": lambda: cue("f", [("", ["a", "i"], 0.2, (1.15, 1.0)), ("", ["i", "o", "u"], 0.45, (1.05, 0.7))]),
}
