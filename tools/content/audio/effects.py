"""The game's sound effects: pops, shots, bounces, explosions, chimes and jingles.

Each recipe returns mono float samples; gen_sounds normalises and encodes them.
"""
import math

import numpy as np

from .synth import (additive, adsr, band, bell, brass, fade, glide, hz, marimba, noise, perc, reverb, samples,
                    sequence, sine, square_amps, times)


def pop(f_hi, f_lo, length, seed, tick=0.35):
    """A bubble pop: a quick downward blip with a tiny splash on top."""
    n = samples(length)
    body = sine(glide(f_hi, f_lo, length)) * perc(n, 0.0015, length / 3.5)
    splash = band(noise(length, seed), lo=2500, hi=9000) * perc(n, 0.0005, 0.008)
    return fade(body + tick * splash)


def pop5():
    return pop(1500, 520, 0.12, 11)


def pop8():
    first = pop(950, 320, 0.14, 12)
    second = pop(1300, 760, 0.09, 13, tick=0.2)
    return sequence([(0.0, first, 1.0), (0.045, second, 0.55)])


def warning():
    beep = lambda f: fade(additive(f, 0.13, square_amps(9, 1.3)) * adsr(samples(0.13), 0.004, 0.02, 0.8, 0.03))
    return sequence([(0.0, beep(880), 1.0), (0.16, beep(660), 1.0), (0.32, beep(880), 1.0), (0.48, beep(660), 1.0)])


def jelly_wobble(base, rate, length=0.45):
    """A springy boing: a wobble that settles as it falls."""
    n = samples(length)
    t = times(n)
    f = base * (1.0 + 0.28 * np.sin(2 * math.pi * rate * t) * np.exp(-t / 0.14)) * (1.0 - 0.18 * t / length)
    x = additive(f, length, [1.0, 0.3, 0.12])
    return fade(x * perc(n, 0.004, length / 3.0), 0.002, 0.04)


def jelly():
    return jelly_wobble(300, 12)


def jelly_blue():
    return jelly_wobble(250, 10)


def jelly_green():
    return jelly_wobble(335, 13)


def jelly_yellow():
    return jelly_wobble(410, 15)


def collision_pot():
    n = samples(0.3)
    clink = bell(1760, 0.3, tau=0.12)
    thud = sine(glide(210, 120, 0.3)) * perc(n, 0.001, 0.03)
    return fade(0.6 * clink + thud)


def intopot():
    bloop = fade(sine(glide(520, 190, 0.1)) * perc(samples(0.1), 0.002, 0.05))
    chime = bell(hz("E6"), 0.5, tau=0.35) + 0.6 * bell(hz("B6"), 0.5, tau=0.3)
    return sequence([(0.0, bloop, 1.0), (0.06, chime, 0.45)])


def shoot():
    n = samples(0.22)
    whoosh = band(noise(0.22, 21), lo=1500, hi=6000) * adsr(n, 0.01, 0.05, 0.4, 0.15)
    pew = sine(glide(1250, 560, 0.12)) * perc(samples(0.12), 0.001, 0.05)
    return sequence([(0.0, 0.5 * whoosh, 1.0), (0.0, pew, 0.8)])


def lighting():
    r = np.random.default_rng(31)
    length = 0.7
    n = samples(length)
    out = np.zeros(n)
    crackle = band(noise(length, 32), lo=2500)
    for _ in range(26):
        at = samples(r.uniform(0.0, 0.55))
        width = samples(r.uniform(0.004, 0.02))
        out[at:at + width] += crackle[at:at + width] * r.uniform(0.4, 1.0)
    t = times(n)
    buzz = additive(78.0, length, [1.0 / k for k in range(1, 30)]) * (0.5 + 0.5 * np.sin(2 * math.pi * 31 * t))
    buzz *= np.exp(-t / 0.2) * 0.35
    return fade(out + buzz)


def arpeggio(notes, step, voice, gain_step=0.0, tail=0.4):
    parts = []
    for i, name in enumerate(notes):
        parts.append((i * step, voice(hz(name)), 1.0 + gain_step * i))
    return sequence(parts, total=len(notes) * step + tail)


def equip_prop():
    return fade(arpeggio(["C6", "E6", "G6", "C7"], 0.06, lambda f: bell(f, 0.35, tau=0.2)), 0.001, 0.05)


def burning():
    length = 0.9
    n = samples(length)
    t = times(n)
    roar = band(noise(length, 41), lo=120, hi=1400) * adsr(n, 0.12, 0.2, 0.7, 0.35)
    roar *= 1.0 + 0.3 * np.sin(2 * math.pi * 7 * t)
    r = np.random.default_rng(42)
    crackle = np.zeros(n)
    pops = band(noise(length, 43), lo=3000)
    for _ in range(14):
        at = samples(r.uniform(0.05, 0.8))
        crackle[at:at + 90] += pops[at:at + 90] * np.exp(-np.arange(len(pops[at:at + 90])) / 20.0)
    return fade(roar + 0.6 * crackle, 0.005, 0.08)


def fire_shoot():
    length = 0.5
    n = samples(length)
    whoosh = band(noise(length, 51), lo=200, hi=2500) * adsr(n, 0.03, 0.1, 0.5, 0.3)
    rumble = sine(glide(160, 55, length)) * perc(n, 0.005, 0.18)
    return fade(whoosh + 0.8 * rumble)


def rainbow():
    notes = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6"]
    def shimmer(f):
        n = samples(0.5)
        return bell(f, 0.5, tau=0.3) * (1.0 + 0.3 * np.sin(2 * math.pi * 9 * times(n)))
    return fade(arpeggio(notes, 0.065, shimmer, tail=0.5), 0.001, 0.1)


def rainbow_shoot():
    length = 0.45
    n = samples(length)
    sparkle = band(noise(length, 61), lo=4000, hi=11000) * perc(n, 0.005, 0.12)
    arp = arpeggio(["G6", "C7", "E7"], 0.05, lambda f: bell(f, 0.3, tau=0.15), tail=0.3)
    return fade(sequence([(0.0, 0.4 * sparkle, 1.0), (0.02, arp, 0.7), (0.0, shoot(), 0.5)]))


def skillready():
    a = bell(hz("G5"), 0.6, tau=0.4)
    b = bell(hz("C6"), 0.8, tau=0.5) + 0.5 * bell(hz("G6"), 0.8, tau=0.35)
    return fade(sequence([(0.0, a, 0.8), (0.12, b, 1.0)]), 0.001, 0.1)


def blackhole_into():
    length = 0.65
    n = samples(length)
    t = times(n)
    f = glide(900, 70, length) * (1.0 + 0.05 * np.sin(2 * math.pi * (6 + 20 * t) * t))
    tone = sine(f) * adsr(n, 0.02, 0.1, 0.8, 0.15)
    suck = band(noise(length, 71), lo=300, hi=3000) * np.linspace(0.2, 1.0, n) ** 2 * adsr(n, 0.01, 0.1, 1.0, 0.1)
    return fade(tone + 0.5 * suck)


def boom(length, seed, f0=110.0, f1=32.0, bright=2500.0, tau=0.25):
    n = samples(length)
    blast = band(noise(length, seed), lo=40, hi=bright) * perc(n, 0.002, tau)
    thump = sine(glide(f0, f1, length)) * perc(n, 0.002, tau * 0.9)
    return blast + 1.1 * thump


def blackhole_explode():
    length = 1.0
    swell = band(noise(0.25, 81), lo=200, hi=2000) * np.linspace(0, 1, samples(0.25)) ** 3
    return fade(sequence([(0.0, swell, 0.6), (0.25, boom(0.75, 82, 95, 28, 1800, 0.28), 1.0)], total=length))


def bomb():
    return fade(reverb(boom(0.8, 91), seconds=0.5, wet=0.15), 0.001, 0.1)


def sg_bomb():
    length = 0.8
    burst = boom(0.6, 95, 160, 50, 6000, 0.14)
    n = samples(length)
    fizz = band(noise(length, 96), lo=5000) * perc(n, 0.01, 0.25) * (0.6 + 0.4 * np.sin(2 * math.pi * 40 * times(n)))
    return fade(sequence([(0.0, burst, 1.0), (0.05, fizz, 0.35)], total=length), 0.001, 0.1)


def dissipate():
    length = 0.6
    n = samples(length)
    air = band(noise(length, 101), lo=800, hi=5000) * adsr(n, 0.05, 0.1, 0.6, 0.4)
    shimmer = sine(glide(1800, 900, length)) * adsr(n, 0.05, 0.1, 0.4, 0.4) * 0.25
    return fade(air + shimmer)


def sad_horn(notes, lengths, slide_last=False):
    """A muted-horn "wah wah" line for losing."""
    parts = []
    at = 0.0
    for i, (name, length) in enumerate(zip(notes, lengths)):
        f = hz(name)
        n = samples(length)
        t = times(n)
        if i == len(notes) - 1:
            freq = f * (1.0 + 0.02 * np.sin(2 * math.pi * 5.5 * t) * np.clip(t / 0.2, 0, 1))
            if slide_last:
                freq *= np.linspace(1.0, 0.84, n)
        else:
            freq = np.full(n, f)
        wah = 0.5 + 0.5 * np.sin(math.pi * np.clip(t / length, 0, 1))
        tone = additive(freq, length, [1.0, 0.6, 0.45, 0.3, 0.2, 0.12, 0.08]) * adsr(n, 0.03, 0.05, 0.8, 0.08)
        parts.append((at, tone * (0.6 + 0.4 * wah), 1.0))
        at += length
    return fade(reverb(sequence(parts), 0.6, 0.15))


def fail1():
    return sad_horn(["G4", "F#4", "F4", "E4"], [0.3, 0.3, 0.3, 0.8])


def fail2():
    return sad_horn(["E4", "C#4"], [0.28, 0.6])


def fail3():
    return sad_horn(["A4", "G#4", "G4"], [0.25, 0.25, 0.8], slide_last=True)


def power_up():
    length = 0.55
    n = samples(length)
    t = times(n)
    f = glide(220, 1320, length) * (1.0 + 0.03 * np.sin(2 * math.pi * 18 * t))
    sweep = additive(f, length, square_amps(7, 1.4)) * adsr(n, 0.01, 0.05, 0.8, 0.08)
    ding = bell(hz("E7"), 0.4, tau=0.25)
    return fade(sequence([(0.0, sweep, 0.7), (0.5, ding, 0.5)]))


def replace():
    blip = lambda f: fade(additive(f, 0.06, [1.0, 0.0, 0.2]) * perc(samples(0.06), 0.002, 0.03))
    return sequence([(0.0, blip(700), 1.0), (0.06, blip(1050), 1.0)], total=0.2)


def save_animals():
    notes = ["C5", "E5", "G5", "C6"]
    arp = arpeggio(notes, 0.1, lambda f: marimba(f, 0.5))
    chord = sum(marimba(hz(n), 0.9, tau=0.45) for n in ("E5", "G5", "C6", "E6"))
    sparkle = arpeggio(["G6", "C7", "E7", "G7"], 0.05, lambda f: bell(f, 0.3, tau=0.15))
    return fade(reverb(sequence([(0.0, arp, 1.0), (0.42, chord, 0.5), (0.45, sparkle, 0.25)]), 0.6, 0.2))


def bolling():
    length = 1.0
    n = samples(length)
    t = times(n)
    roll = band(noise(length, 111), lo=60, hi=700) * (0.6 + 0.4 * np.sin(2 * math.pi * (9 - 4 * t) * t))
    hum = sine(glide(95, 70, length)) * 0.4
    return fade((roll + hum) * adsr(n, 0.05, 0.1, 0.8, 0.4), 0.01, 0.1)


def star(root):
    n = samples(0.7)
    chime = bell(hz(root), 0.7, tau=0.45) + 0.4 * bell(2 * hz(root), 0.7, tau=0.25)
    sparkle = band(noise(0.7, 121), lo=6000) * perc(n, 0.002, 0.08) * 0.15
    return fade(chime + sparkle, 0.001, 0.1)


def star1():
    return star("E6")


def star2():
    return star("G6")


def star3():
    return star("C7")


def get_star():
    r = np.random.default_rng(131)
    scale = ["C7", "D7", "E7", "G7", "A7", "C8"]
    parts = [(0.045 * i, bell(hz(scale[r.integers(len(scale))]), 0.3, tau=0.12), 0.6) for i in range(9)]
    return fade(sequence(parts, total=0.7))


def cut_bubble():
    n = samples(0.06)
    swish = band(noise(0.06, 141), lo=3000, hi=12000) * adsr(n, 0.01, 0.01, 0.6, 0.04)
    return fade(sequence([(0.0, swish, 0.8), (0.04, pop5(), 0.8)]))


def win():
    fanfare = [("G4", 0.0, 0.14), ("C5", 0.15, 0.14), ("E5", 0.3, 0.14), ("G5", 0.45, 0.3), ("E5", 0.8, 0.12),
               ("G5", 0.95, 1.1)]
    parts = [(at, brass(hz(name), length), 0.6) for name, at, length in fanfare]
    parts += [(0.95, brass(hz(name), 1.1), 0.35) for name in ("C5", "E5")]
    parts += [(0.95, marimba(hz(name), 1.0, 0.5), 0.3) for name in ("C6", "E6", "G6")]
    parts.append((0.95, boom(0.5, 151, 90, 45, 1500, 0.12), 0.4))
    return fade(reverb(sequence(parts), 0.9, 0.25), 0.002, 0.2)


def click():
    n = samples(0.05)
    body = sine(glide(2100, 1500, 0.05)) * perc(n, 0.0008, 0.008)
    tick = band(noise(0.05, 161), lo=3000) * perc(n, 0.0003, 0.002)
    return fade(body + 0.5 * tick, 0.0005, 0.01)


def upgrade():
    arp = arpeggio(["C5", "E5", "G5", "C6", "E6", "G6"], 0.07, lambda f: bell(f, 0.5, tau=0.25))
    chord = sum(bell(hz(n), 1.0, tau=0.6) for n in ("C6", "E6", "G6", "C7"))
    return fade(reverb(sequence([(0.0, arp, 0.8), (0.45, chord, 0.35)]), 0.7, 0.2), 0.001, 0.15)


def dialog():
    n = samples(0.2)
    up = sine(glide(320, 760, 0.14)) * adsr(samples(0.14), 0.01, 0.03, 0.6, 0.08)
    air = band(noise(0.2, 171), lo=1000, hi=5000) * adsr(n, 0.02, 0.04, 0.3, 0.12)
    return fade(sequence([(0.0, up, 0.9), (0.0, air, 0.25), (0.12, pop5(), 0.35)]))


def get_choujiang():
    arp = arpeggio(["G5", "C6", "E6", "G6", "C7"], 0.08, lambda f: bell(f, 0.5, tau=0.3))
    chord = [(0.42, brass(hz(n), 0.9), 0.3) for n in ("C5", "E5", "G5", "C6")]
    r = np.random.default_rng(181)
    sparkles = [(0.45 + 0.06 * i, bell(hz(["C7", "E7", "G7", "C8"][r.integers(4)]), 0.3, tau=0.12), 0.25)
                for i in range(12)]
    return fade(reverb(sequence([(0.0, arp, 0.8)] + chord + sparkles), 0.8, 0.2), 0.001, 0.2)


# file name → recipe
EFFECTS = {
    "sound/pop5.mp3": pop5,
    "sound/pop8.mp3": pop8,
    "sound/warning.mp3": warning,
    "sound/jelly.mp3": jelly,
    "sound/collision_pot.mp3": collision_pot,
    "sound/intopot.mp3": intopot,
    "sound/shoot.mp3": shoot,
    "sound/lighting.mp3": lighting,
    "sound/equip_prop.mp3": equip_prop,
    "sound/burning.mp3": burning,
    "sound/fire_shoot.mp3": fire_shoot,
    "sound/rainbow.mp3": rainbow,
    "sound/rainbow_shoot.mp3": rainbow_shoot,
    "sound/skillready.mp3": skillready,
    "sound/blackhole_into.mp3": blackhole_into,
    "sound/blackhole_explode.mp3": blackhole_explode,
    "sound/bomb.mp3": bomb,
    "sound/dissipate.mp3": dissipate,
    "sound/fail1.mp3": fail1,
    "sound/fail2.mp3": fail2,
    "sound/fail3.mp3": fail3,
    "sound/power_up.mp3": power_up,
    "sound/replace.mp3": replace,
    "sound/save_animals.mp3": save_animals,
    "sound/bolling.mp3": bolling,
    "sound/star1.mp3": star1,
    "sound/star2.mp3": star2,
    "sound/star3.mp3": star3,
    "sound/get_star.mp3": get_star,
    "sound/jelly_blue.mp3": jelly_blue,
    "sound/jelly_green.mp3": jelly_green,
    "sound/jelly_yellow.mp3": jelly_yellow,
    "sound/cut_bubble.mp3": cut_bubble,
    "sound/win.mp3": win,
    "sound/click.mp3": click,
    "sound/upgrade.mp3": upgrade,
    "sound/dialog.mp3": dialog,
    "sound/get_choujiang.mp3": get_choujiang,
    "sound/sg_bomb.mp3": sg_bomb,
}
