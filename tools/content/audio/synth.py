"""Building blocks: oscillators, envelopes, FFT filters, instruments, mixing. All mono float64 at RATE."""
import functools
import math

import numpy as np

RATE = 44100

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(name):
    """Frequency of a note name such as "A4", "F#5" or "Bb3" (A4 = 440 Hz)."""
    letter, rest = name[0], name[1:]
    semis = NOTE_INDEX[letter]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    return max(1, int(round(seconds * RATE)))


def times(n):
    return np.arange(n) / RATE


def rng(seed):
    return np.random.default_rng(seed)


# ---- frequency curves and phase

def glide(f0, f1, seconds, curve="exp"):
    """A frequency curve from f0 to f1 (exponential or linear)."""
    n = samples(seconds)
    x = np.linspace(0.0, 1.0, n)
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


def phase(freq, n=None):
    """Running phase (radians) of a frequency given as a number or a per-sample array."""
    if np.isscalar(freq):
        return 2 * math.pi * freq * times(n)
    return 2 * math.pi * np.cumsum(freq) / RATE


def sine(freq, seconds=None):
    n = samples(seconds) if seconds is not None else len(freq)
    return np.sin(phase(freq, n))


def additive(freq, seconds, amps, decays=None):
    """Harmonics k = 1.. of a (possibly gliding) frequency with amplitudes amps[k-1], each optionally decaying
    with its own time constant; harmonics above 18 kHz are left out."""
    n = samples(seconds)
    f = np.full(n, float(freq)) if np.isscalar(freq) else np.asarray(freq, dtype=float)[:n]
    ph = 2 * math.pi * np.cumsum(f) / RATE
    t = times(len(f))
    out = np.zeros(len(f))
    top = float(np.max(f))
    for k, a in enumerate(amps, start=1):
        if a == 0 or k * top > 18000:
            continue
        partial = a * np.sin(k * ph)
        if decays is not None:
            partial *= np.exp(-t / decays[k - 1])
        out += partial
    return out


def saw_amps(count, tilt=1.0):
    return [1.0 / k ** tilt for k in range(1, count + 1)]


def square_amps(count, tilt=1.0):
    return [(1.0 / k ** tilt if k % 2 else 0.0) for k in range(1, count + 1)]


def noise(seconds, seed):
    return rng(seed).uniform(-1.0, 1.0, samples(seconds))


# ---- envelopes

def adsr(n, attack=0.005, decay=0.05, sustain=0.7, release=0.05):
    """Attack, decay, sustain level and release (seconds), fitted into n samples."""
    a, d, r = samples(attack), samples(decay), samples(release)
    env = np.full(n, float(sustain))
    a = min(a, n)
    env[:a] = np.linspace(0, 1, a, endpoint=False)
    d_end = min(n, a + d)
    env[a:d_end] = np.linspace(1, sustain, d_end - a, endpoint=False)
    r = min(r, n)
    env[n - r:] *= np.linspace(1, 0, r)
    return env


def perc(n, attack=0.002, tau=0.1):
    """A quick rise then an exponential decay with time constant tau."""
    t = times(n)
    env = np.exp(-t / tau)
    a = min(samples(attack), n)
    env[:a] *= np.linspace(0, 1, a, endpoint=False)
    return env


def fade(x, fade_in=0.002, fade_out=0.01):
    """Short ramps at both ends, so no sound starts or stops with a click."""
    x = np.array(x, dtype=float)
    i, o = min(samples(fade_in), len(x)), min(samples(fade_out), len(x))
    x[:i] *= np.linspace(0, 1, i, endpoint=False)
    x[len(x) - o:] *= np.linspace(1, 0, o)
    return x


# ---- filters (FFT, so long buffers stay fast)

def band(x, lo=None, hi=None, slope=0.25):
    """Band-pass by FFT with soft edges (a smaller slope gives steeper edges)."""
    n = len(x)
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    gain = np.ones_like(f)
    safe = np.maximum(f, 1.0)
    if lo:
        gain *= 1.0 / (1.0 + (lo / safe) ** (1.0 / slope))
    if hi:
        gain *= 1.0 / (1.0 + (safe / hi) ** (1.0 / slope))
    return np.fft.irfft(spec * gain, n)


def convolve_circular(x, ir):
    """Circular convolution: a reverb tail that runs past the end comes back at the start (for loops)."""
    n = len(x)
    h = np.zeros(n)
    m = min(n, len(ir))
    h[:m] = ir[:m]
    return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(h), n)


def convolve(x, ir):
    """Linear convolution with a tail of len(ir) - 1 samples."""
    n = len(x) + len(ir) - 1
    size = 1 << (n - 1).bit_length()
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)
    return y[:n]


def room(seconds, seed, brightness=6000.0):
    """A small-room impulse response: decaying noise, darker as it dies."""
    n = samples(seconds)
    t = times(n)
    ir = noise(seconds, seed) * np.exp(-t / (seconds / 6.0))
    ir = band(ir, lo=150, hi=brightness)
    ir[0] = 0.0
    return ir / np.sqrt(np.sum(ir ** 2))


def reverb(x, seconds=0.8, wet=0.2, seed=7):
    """Adds a short room to a one-shot sound; the result is longer by the tail."""
    tail = convolve(x, room(seconds, seed))
    dry = np.concatenate([x, np.zeros(len(tail) - len(x))])
    return dry + wet * tail


# ---- instruments (cached: tunes repeat the same notes, and callers never change the arrays)

@functools.lru_cache(maxsize=None)
def bell(freq, seconds, tau=0.6, bright=1.0):
    """A struck bell or chime: inharmonic partials, the high ones dying first."""
    n = samples(seconds)
    t = times(n)
    out = np.zeros(n)
    for ratio, amp, decay in ((1.0, 1.0, 1.0), (2.0, 0.45, 0.7), (2.76, 0.35 * bright, 0.5),
                              (5.4, 0.2 * bright, 0.3), (8.93, 0.1 * bright, 0.18)):
        if ratio * freq < 18000:
            out += amp * np.sin(2 * math.pi * ratio * freq * t) * np.exp(-t / (tau * decay))
    return out * perc(n, 0.001, 10.0)


@functools.lru_cache(maxsize=None)
def marimba(freq, seconds, tau=0.35):
    """A wooden mallet: a strong fundamental, a quick fourth partial and a soft knock."""
    n = samples(seconds)
    t = times(n)
    out = np.sin(2 * math.pi * freq * t) * np.exp(-t / tau)
    out += 0.25 * np.sin(2 * math.pi * 3.93 * freq * t) * np.exp(-t / (tau * 0.2))
    out += 0.08 * np.sin(2 * math.pi * 9.2 * freq * t) * np.exp(-t / (tau * 0.08)) if 9.2 * freq < 18000 else 0
    return fade(out * perc(n, 0.002, 10.0), 0.001, 0.02)


@functools.lru_cache(maxsize=None)
def pluck(freq, seconds, tau=0.5, count=12):
    """A plucked string: harmonics falling off with number, higher ones dying sooner."""
    amps = [1.0 / k for k in range(1, count + 1)]
    decays = [tau / (1.0 + 0.6 * (k - 1)) for k in range(1, count + 1)]
    n = samples(seconds)
    return fade(additive(freq, seconds, amps, decays) * perc(n, 0.002, 10.0), 0.001, 0.03)


@functools.lru_cache(maxsize=None)
def epiano(freq, seconds, tau=1.2):
    """A soft electric piano: two-operator FM whose brightness fades, plus a faint tine."""
    n = samples(seconds)
    t = times(n)
    index = 1.6 * np.exp(-t / 0.25) + 0.3
    body = np.sin(2 * math.pi * freq * t + index * np.sin(2 * math.pi * freq * t))
    tine = 0.12 * np.sin(2 * math.pi * 14.0 * freq * t) * np.exp(-t / 0.03) if 14 * freq < 18000 else 0
    return fade((body + tine) * perc(n, 0.003, tau), 0.001, 0.05)


@functools.lru_cache(maxsize=None)
def bass(freq, seconds):
    """A round bass note, slightly saturated so it carries on small speakers."""
    n = samples(seconds)
    x = additive(freq, seconds, [1.0, 0.35, 0.12, 0.05])
    env = adsr(n, 0.006, 0.12, 0.6, 0.06)
    return np.tanh(1.6 * x * env) / np.tanh(1.6)


@functools.lru_cache(maxsize=None)
def lead(freq, seconds, vibrato=0.006, bright=1.0):
    """A soft pulse lead with a delayed vibrato."""
    n = samples(seconds)
    t = times(n)
    depth = vibrato * np.clip((t - 0.12) / 0.2, 0.0, 1.0)
    f = freq * (1.0 + depth * np.sin(2 * math.pi * 5.5 * t))
    amps = [1.0, 0.25 * bright, 0.45 * bright, 0.1 * bright, 0.2 * bright, 0.05, 0.1 * bright, 0.0, 0.05]
    return additive(f, seconds, amps) * adsr(n, 0.01, 0.1, 0.75, 0.08)


@functools.lru_cache(maxsize=None)
def flute(freq, seconds, seed=0):
    """A breathy flute-like tone."""
    n = samples(seconds)
    t = times(n)
    f = freq * (1.0 + 0.004 * np.sin(2 * math.pi * 5.0 * t))
    tone = additive(f, seconds, [1.0, 0.2, 0.08])
    breath = band(noise(seconds, seed), lo=freq, hi=freq * 4) * 0.08
    return (tone + breath) * adsr(n, 0.04, 0.1, 0.8, 0.1)


@functools.lru_cache(maxsize=None)
def pad(freq, seconds):
    """A warm pad of three slightly detuned saws, slow to rise and fall."""
    n = samples(seconds)
    out = np.zeros(n)
    for detune in (0.996, 1.0, 1.004):
        out += additive(freq * detune, seconds, saw_amps(10, tilt=1.6))
    return out / 3 * adsr(n, 0.25, 0.2, 0.8, 0.3)


@functools.lru_cache(maxsize=None)
def brass(freq, seconds):
    """A bright brassy note: saw harmonics that open up after the attack."""
    n = samples(seconds)
    t = times(n)
    out = np.zeros(n)
    opening = 1.0 - np.exp(-t / 0.05)
    for k in range(1, 14):
        if k * freq > 16000:
            break
        out += (1.0 / k) * np.sin(2 * math.pi * k * freq * t) * opening ** (0.3 * k)
    return out * adsr(n, 0.02, 0.1, 0.8, 0.08)


# ---- drums

def kick(seed=0):
    n = samples(0.35)
    f = glide(130.0, 42.0, 0.35)[:n]
    body = np.sin(phase(f)) * perc(n, 0.001, 0.12)
    click = band(noise(0.35, seed), lo=1500, hi=6000) * perc(n, 0.0005, 0.004) * 0.3
    return body + click


def snare(seed=1):
    n = samples(0.25)
    rattle = band(noise(0.25, seed), lo=1200, hi=8000) * perc(n, 0.001, 0.07)
    body = np.sin(phase(glide(240.0, 170.0, 0.25))) * perc(n, 0.001, 0.05)
    return 0.8 * rattle + 0.6 * body


def clap(seed=2):
    n = samples(0.3)
    env = np.zeros(n)
    for i, delay in enumerate((0.0, 0.011, 0.022)):
        start = samples(delay)
        env[start:] += perc(n - start, 0.0005, 0.008 if i < 2 else 0.09)
    return band(noise(0.3, seed), lo=900, hi=6000) * env


def hat(seed=3, tau=0.03):
    n = samples(max(0.12, tau * 5))
    return band(noise(n / RATE, seed), lo=7000) * perc(n, 0.0005, tau)


def shaker(seed=4):
    n = samples(0.09)
    env = adsr(n, 0.02, 0.02, 0.5, 0.05)
    return band(noise(0.09, seed), lo=4000, hi=11000) * env


# ---- assembling

def place(buffer, sound, at_seconds, gain=1.0, wrap=False):
    """Adds sound into buffer at a time; with wrap, what runs past the end continues at the start."""
    start = samples(at_seconds) if at_seconds > 0 else 0
    n = len(buffer)
    if wrap:
        done = 0
        while done < len(sound):
            at = (start + done) % n
            count = min(len(sound) - done, n - at)
            buffer[at:at + count] += gain * sound[done:done + count]
            done += count
        return buffer
    end = min(n, start + len(sound))
    if end > start:
        buffer[start:end] += gain * sound[: end - start]
    return buffer


def sequence(parts, total=None):
    """Mixes (at_seconds, sound, gain) parts into one buffer long enough for all of them."""
    length = max(samples(at) + len(s) for at, s, _ in parts) if total is None else samples(total)
    out = np.zeros(length)
    for at, s, g in parts:
        place(out, s, at, g)
    return out


def normalize(x, peak=0.89):
    m = float(np.max(np.abs(x)))
    return x if m == 0 else x * (peak / m)


def to_pcm16(x):
    """Float samples (mono, or a channels x n array) as little-endian 16-bit interleaved bytes."""
    x = np.asarray(x)
    if x.ndim == 2:
        x = x.T.reshape(-1)
    return (np.clip(np.rint(x * 32767.0), -32768, 32767).astype("<i2")).tobytes()
