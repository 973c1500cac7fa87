"""The two background tunes, written out as notes and rendered with the synth's instruments.

Both loop without a seam: every note that rings past the end is wrapped round to the start, and the room
reverb is a circular convolution, so the last bar flows into the first.
"""
import math

import numpy as np

from .synth import (bass, bell, clap, convolve_circular, epiano, flute, hat, hz, kick, lead, marimba, pad,
                    place, pluck, room, samples, shaker)

CHORDS = {
    "C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"),
    "Em": ("E", "G", "B"), "G7": ("G", "B", "D", "F"), "D": ("D", "F#", "A"), "Bm": ("B", "D", "F#"),
    "D7": ("D", "F#", "A", "C"),
}


def parse_melody(text):
    """ "E5:1 G5:.5 r:1 | ..." → [(note or None, start beat, beats)]."""
    notes, beat = [], 0.0
    for token in text.replace("|", " ").split():
        name, length = token.split(":")
        length = float(length)
        if name != "r":
            notes.append((name, beat, length))
        beat += length
    return notes, beat


def parse_chords(text):
    """ "C | Am | C:2 G7:2" → [(chord, start beat, beats)], four beats a bar."""
    chords, beat = [], 0.0
    for bar in text.split("|"):
        items = bar.split()
        for item in items:
            name, _, length = item.partition(":")
            length = float(length) if length else 4.0 / len(items)
            chords.append((name, beat, length))
            beat += length
    return chords, beat


def voicing(chord, octave):
    """The chord's notes stacked upwards from its root in the given octave."""
    names = CHORDS[chord]
    out, last = [], -1.0
    for name in names:
        f = hz("%s%d" % (name, octave))
        while f <= last:
            f *= 2
        out.append(f)
        last = f
    return out


class Track:
    """One instrument's buffer with its place in the stereo field."""

    def __init__(self, length, gain, pan):
        self.buffer = np.zeros(length)
        self.gain = gain
        self.pan = pan

    def add(self, sound, at_seconds, gain=1.0):
        place(self.buffer, sound, at_seconds, gain, wrap=True)


def mixdown(tracks, reverb_wet, seed):
    n = len(tracks[0].buffer)
    left, right = np.zeros(n), np.zeros(n)
    for track in tracks:
        angle = (track.pan + 1.0) * math.pi / 4.0
        left += track.buffer * track.gain * math.cos(angle)
        right += track.buffer * track.gain * math.sin(angle)
    left += reverb_wet * convolve_circular(left, room(1.6, seed))
    right += reverb_wet * convolve_circular(right, room(1.6, seed + 1))
    stereo = np.array([left, right])
    stereo = np.tanh(1.1 * stereo / np.max(np.abs(stereo))) / np.tanh(1.1)
    # below the effects' level, so pops and voices stand out over the tune
    return stereo * 0.7


# ---- the home screen and world map: relaxed and sunny, C major

MAP_MELODY = """
E5:1 G5:.5 E5:.5 C5:1 D5:.5 E5:.5 | A4:1 C5:.5 E5:.5 A5:1.5 G5:.5 | F5:1 E5:.5 D5:.5 C5:1 A4:1 | B4:1 D5:1 G5:1.5 r:.5 |
E5:1 G5:.5 E5:.5 C6:1.5 B5:.5 | B5:1 G5:.5 E5:.5 G5:1 B4:1 | A5:1 G5:.5 F5:.5 E5:.5 F5:.5 A5:1 | G5:2 D5:1 r:1 |
C6:1 B5:.5 A5:.5 E5:1 A5:1 | A5:1 G5:.5 F5:.5 C5:1 F5:1 | G5:1 E5:.5 G5:.5 C6:1 G5:1 |
D5:.5 E5:.5 F5:.5 G5:.5 B5:1 A5:.5 G5:.5 |
A5:1.5 G5:.5 F5:1 A5:1 | G5:1.5 F5:.5 D5:1 B4:1 | C5:1 E5:.5 G5:.5 C6:2 | r:2 G4:.5 B4:.5 D5:.5 F5:.5
"""
MAP_CHORDS = "C | Am | F | G | C | Em | F | G | Am | F | C | G | F | G | C | C:2 G7:2"


def map_tune():
    bpm = 112.0
    beat = 60.0 / bpm
    melody, beats = parse_melody(MAP_MELODY)
    chords, chord_beats = parse_chords(MAP_CHORDS)
    assert beats == chord_beats == 64
    n = samples(beats * beat)
    lead_track = Track(n, 0.5, 0.0)
    flute_track = Track(n, 0.22, 0.15)
    keys = Track(n, 0.22, -0.35)
    pads = Track(n, 0.09, 0.3)
    low = Track(n, 0.34, 0.0)
    drums = Track(n, 0.3, 0.0)
    shakers = Track(n, 0.25, 0.45)
    glock = Track(n, 0.16, -0.5)

    for name, at, length in melody:
        f = hz(name)
        lead_track.add(marimba(f, max(0.5, length * beat + 0.3), tau=0.3 + 0.15 * length), at * beat)
        flute_track.add(flute(f, length * beat * 0.95 + 0.05, seed=int(at * 2)), at * beat)

    # the electric piano plays a lilting figure; the bass walks root and fifth
    comp = ((0.0, 1.0, 1.0), (1.5, 0.5, 0.7), (2.5, 0.5, 0.75), (3.0, 1.0, 0.85))
    for chord, at, length in chords:
        notes = voicing(chord, 4)
        root = hz(CHORDS[chord][0] + "2")
        fifth = root * 1.5
        for offset, dur, gain in comp:
            if offset >= length:
                continue
            for f in notes:
                keys.add(epiano(f, dur * beat + 0.25, tau=0.6), (at + offset) * beat, gain)
        for f in notes:
            pads.add(pad(f, length * beat + 0.3), at * beat)
        walk = ((0.0, root, 1.0), (1.5, fifth, 0.5), (2.0, root, 1.0), (3.0, fifth, 0.5), (3.5, root * 2, 0.5))
        for offset, f, dur in walk:
            if offset < length:
                low.add(bass(f, dur * beat * 0.9), (at + offset) * beat)

    bars = int(beats // 4)
    k, c, s = kick(), clap(), shaker()
    for bar in range(bars):
        base = bar * 4
        for b in (0, 2):
            drums.add(k, (base + b) * beat, 0.9)
        if bar % 2 == 1:
            drums.add(k, (base + 2.5) * beat, 0.5)
        for b in (1, 3):
            drums.add(c, (base + b) * beat, 0.55)
        for eighth in range(8):
            shakers.add(s, (base + eighth * 0.5) * beat, 0.8 if eighth % 2 else 0.5)
        # a little glockenspiel answer at the end of every phrase
        if bar % 4 == 3:
            for i, name in enumerate(("G6", "E6", "C7")):
                glock.add(bell(hz(name), 0.8, tau=0.4), (base + 2.5 + 0.5 * i) * beat)
    return mixdown([lead_track, flute_track, keys, pads, low, drums, shakers, glock], 0.22, 901)


# ---- in a game: brisk and playful, G major

GAME_MELODY = """
B4:.5 D5:.5 G5:1 F#5:.5 G5:.5 A5:1 | F#5:1 D5:1 A4:1 D5:1 | E5:.5 G5:.5 B5:1 A5:.5 G5:.5 E5:1 | G5:1.5 E5:.5 C5:1 D5:1 |
B4:.5 D5:.5 G5:1 B5:1 A5:.5 G5:.5 | A5:1.5 F#5:.5 D5:1 F#5:1 | G5:1 E5:.5 G5:.5 B5:.5 A5:.5 G5:1 | E5:1 C5:1 D5:2 |
E5:1 G5:.5 E5:.5 C6:1 B5:1 | A5:1 F#5:.5 A5:.5 D6:1.5 C6:.5 | B5:1 F#5:.5 D5:.5 B4:1 D5:1 | E5:1.5 F#5:.5 G5:1 B5:1 |
C6:1 B5:.5 A5:.5 G5:1 E5:1 | F#5:1 A5:.5 F#5:.5 D5:1 A4:1 | G5:1 B5:.5 D6:.5 B5:1 G5:1 | r:2 A5:.5 F#5:.5 D5:.5 A4:.5
"""
GAME_CHORDS = "G | D | Em | C | G | D | Em | C:2 D:2 | C | D | Bm | Em | C | D | G | G:2 D7:2"


def game_tune():
    bpm = 128.0
    beat = 60.0 / bpm
    melody, beats = parse_melody(GAME_MELODY)
    chords, chord_beats = parse_chords(GAME_CHORDS)
    assert beats == chord_beats == 64
    n = samples(beats * beat)
    lead_track = Track(n, 0.3, 0.0)
    sparkle = Track(n, 0.12, 0.25)
    arps = Track(n, 0.2, -0.4)
    pads = Track(n, 0.08, 0.35)
    low = Track(n, 0.32, 0.0)
    drums = Track(n, 0.32, 0.0)
    hats = Track(n, 0.22, 0.4)

    for name, at, length in melody:
        f = hz(name)
        lead_track.add(lead(f, length * beat * 0.92, vibrato=0.007, bright=0.8), at * beat)
        sparkle.add(pluck(2 * f, length * beat + 0.2, tau=0.25), at * beat)

    pattern = (0, 1, 2, 3, 2, 1, 2, 3)
    for chord, at, length in chords:
        notes = voicing(chord, 4)
        notes = notes[:3] + [notes[0] * 2]
        for i in range(int(length * 2)):
            f = notes[pattern[i % len(pattern)]]
            arps.add(pluck(f, beat * 0.6, tau=0.18), (at + 0.5 * i) * beat, 0.9 if i % 2 == 0 else 0.7)
        for f in voicing(chord, 3):
            pads.add(pad(f, length * beat + 0.3), at * beat)
        root = hz(CHORDS[chord][0] + "2")
        for i in range(int(length * 2)):
            f = root if i % 2 == 0 else root * 2
            low.add(bass(f, beat * 0.42), (at + 0.5 * i) * beat, 1.0 if i % 2 == 0 else 0.75)

    bars = int(beats // 4)
    k, c, h = kick(), clap(), hat(tau=0.025)
    for bar in range(bars):
        base = bar * 4
        for b in range(4):
            drums.add(k, (base + b) * beat, 0.8)
            hats.add(h, (base + b + 0.5) * beat, 1.0)
        for b in (1, 3):
            drums.add(c, (base + b) * beat, 0.6)
        if bar % 4 == 3:
            for sixteenth in range(4):
                drums.add(c, (base + 3 + 0.25 * sixteenth) * beat, 0.25 + 0.1 * sixteenth)
    return mixdown([lead_track, sparkle, arps, pads, low, drums, hats], 0.18, 902)


MUSIC = {
    "music/bg4_map.mp3": map_tune,
    "music/bg1_general.mp3": game_tune,
}
