"""A small mono synthesiser for the game's sound effects (Python standard library only).

Sounds are lists of float samples in -1..1 at RATE. Every function returns a new list.
Frequencies and cut-offs may be numbers or functions of time in seconds, for sweeps.
"""

import math
import random
import struct
import wave

RATE = 44100


def _at(value, t):
    return value(t) if callable(value) else value


def samples_for(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples_for(seconds)


def _blep(t, dt):
    """Polynomial correction around a jump of a naive wave, which removes most aliasing."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1
    if t > 1 - dt:
        t = (t - 1) / dt
        return t * t + t + t + 1
    return 0.0


def tone(freq, seconds, wave_shape="sine", duty=0.5):
    """An oscillator; the phase is integrated so frequency sweeps stay smooth, and the square
    and saw shapes are band-limited so high notes do not fold back as harsh noise."""
    out = []
    phase = 0.0
    for i in range(samples_for(seconds)):
        f = _at(freq, i / RATE)
        dt = min(f / RATE, 0.5)
        if wave_shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif wave_shape == "triangle":
            v = 4 * abs(phase - 0.5) - 1
        elif wave_shape == "square":
            v = (1.0 if phase < duty else -1.0) + _blep(phase, dt) - _blep((phase + 1 - duty) % 1.0, dt)
        elif wave_shape == "saw":
            v = 2 * phase - 1 - _blep(phase, dt)
        else:
            raise ValueError("unknown wave shape " + wave_shape)
        out.append(v)
        phase = (phase + f / RATE) % 1.0
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(samples_for(seconds))]


def _end_softly(samples, attack=0.001, release=0.005):
    """Ramps the first and last few milliseconds so a layer never starts or stops with a click."""
    n = len(samples)
    a = min(n, max(1, samples_for(attack)))
    r = min(n, max(1, samples_for(release)))
    for i in range(a):
        samples[i] *= i / a
    for i in range(r):
        samples[n - 1 - i] *= i / r
    return samples


def bell(freq, seconds, partials, seed=0):
    """A struck metal tone: partials are (frequency ratio, amplitude, decay time in s)."""
    rng = random.Random(seed)
    n = samples_for(seconds)
    out = [0.0] * n
    for ratio, amp, tau in partials:
        phase = rng.random()
        step = freq * ratio / RATE
        for i in range(n):
            out[i] += amp * math.exp(-i / RATE / tau) * math.sin(2 * math.pi * (phase + step * i))
    return _end_softly(out)


def envelope(samples, points):
    """Multiplies by a piecewise-linear envelope given as (time in s, level) points."""
    out = []
    j = 0
    for i, s in enumerate(samples):
        t = i / RATE
        while j + 1 < len(points) and points[j + 1][0] <= t:
            j += 1
        if j + 1 < len(points):
            (t0, l0), (t1, l1) = points[j], points[j + 1]
            level = l0 + (l1 - l0) * (t - t0) / (t1 - t0) if t1 > t0 else l1
        else:
            level = points[-1][1]
        out.append(s * level)
    return out


def decay(samples, attack, tau):
    """A soft attack followed by an exponential decay with time constant tau."""
    out = []
    for i, s in enumerate(samples):
        t = i / RATE
        level = t / attack if t < attack else math.exp(-(t - attack) / tau)
        out.append(s * level)
    return _end_softly(out, attack=0.0)


def lowpass(samples, cutoff):
    """Two one-pole low-pass stages (12 dB per octave)."""
    out = []
    a = b = 0.0
    for i, s in enumerate(samples):
        k = 1 - math.exp(-2 * math.pi * _at(cutoff, i / RATE) / RATE)
        a += k * (s - a)
        b += k * (a - b)
        out.append(b)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def bandpass(samples, center, q):
    """A resonant band-pass biquad with peak gain 1."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        w = 2 * math.pi * min(_at(center, i / RATE), RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        y = (alpha * x - alpha * x2 + 2 * math.cos(w) * y1 - (1 - alpha) * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def gain(samples, amount):
    return [s * amount for s in samples]


def mix(*layers):
    """Adds layers given as (start time in s, samples, gain)."""
    length = max(samples_for(start) + len(s) for start, s, _ in layers)
    out = [0.0] * length
    for start, s, g in layers:
        offset = samples_for(start)
        for i, v in enumerate(s):
            out[offset + i] += v * g
    return out


def fade(samples, fade_in, fade_out):
    """Short linear fades so a sound starts and ends on silence (no clicks)."""
    n = len(samples)
    a = max(1, samples_for(fade_in))
    b = max(1, samples_for(fade_out))
    out = list(samples)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def normalize(samples, peak_db=-3.0, max_rms_db=None):
    """Scales the peak to peak_db; when max_rms_db is given, dense sounds (steady beeps) are
    turned down further until their RMS level is no louder than that."""
    peak = max(abs(s) for s in samples) or 1.0
    scale = 10 ** (peak_db / 20) / peak
    if max_rms_db is not None:
        rms = math.sqrt(sum(s * s for s in samples) / len(samples)) * scale
        scale *= min(1.0, 10 ** (max_rms_db / 20) / rms) if rms > 0 else 1.0
    return gain(samples, scale)


def write_wav(path, samples, rate=RATE):
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))
