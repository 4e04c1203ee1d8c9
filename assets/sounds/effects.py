"""Recipes of the game's sound effects. Run: effects.py OUT_DIR [NAME ...]; writes OUT_DIR/<Name>.wav.

Each effect is short, starts and ends on silence, keeps its energy below about 9 kHz so it stays
pleasant when heard hundreds of times, and is normalised to a -3 dBFS peak; steady tones (beeps,
horns) are turned down to an RMS of -14 dBFS so they are not louder than the rest.
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "sounds"))
from synth import (RATE, bandpass, bell, decay, envelope, fade, highpass, lowpass, mix,  # noqa: E402
                   noise, normalize, tone, write_wav)


def smooth(t, t0, t1, a, b):
    """Eases from a at t0 to b at t1 (cosine), constant outside."""
    if t <= t0:
        return a
    if t >= t1:
        return b
    x = (t - t0) / (t1 - t0)
    return a + (b - a) * (1 - math.cos(math.pi * x)) / 2


def door():
    # Air pushed by the swinging door, a short wooden creak of the hinge, a soft stop.
    whoosh = bandpass(noise(0.75, seed=1), lambda t: smooth(t, 0.0, 0.3, 350, 1300) if t < 0.3
                      else smooth(t, 0.3, 0.75, 1300, 500), 1.1)
    whoosh = lowpass(envelope(whoosh, [(0, 0), (0.22, 1), (0.45, 0.6), (0.75, 0)]), 3500)
    creak_src = tone(lambda t: 55 + 50 * t / 0.4 + 6 * math.sin(2 * math.pi * 9 * t), 0.4, "saw")
    creak = mix((0, bandpass(creak_src, 850, 5), 1.0), (0, bandpass(creak_src, 1700, 6), 0.5))
    creak = envelope(creak, [(0, 0), (0.05, 1), (0.3, 0.7), (0.4, 0)])
    thud = decay(tone(lambda t: 95 - 30 * t / 0.15, 0.15), 0.004, 0.05)
    return mix((0, whoosh, 0.8), (0.06, creak, 0.7), (0.58, thud, 0.5))


def coin(freq, seed):
    ring = bell(freq, 0.3, [(1, 1.0, 0.09), (2.76, 0.55, 0.05), (5.4, 0.22, 0.03)], seed=seed)
    tick = decay(highpass(noise(0.01, seed=seed), 3000), 0.0005, 0.002)
    return mix((0, ring, 1.0), (0, tick, 0.3))


def money_drop():
    # Two small coins landing on each other.
    out = mix((0, coin(1650, 2), 1.0), (0.065, coin(1960, 3), 0.75))
    return lowpass(out, 9000)


def sink():
    # Water splashing with a few bubbles, then a plate clinking on the rack.
    splash = lowpass(lowpass(noise(0.45, seed=4), lambda t: smooth(t, 0.0, 0.35, 3200, 700)), 5000)
    splash = decay(splash, 0.012, 0.11)
    rng = random.Random(5)
    layers = [(0, splash, 1.0)]
    for _ in range(6):
        start = rng.uniform(0.03, 0.32)
        f0 = rng.uniform(350, 700)
        blip = decay(tone(lambda t, f0=f0: f0 * (1 + 2.5 * t / 0.05), 0.06), 0.002, 0.018)
        layers.append((start, blip, rng.uniform(0.25, 0.45)))
    clink = bell(1250, 0.35, [(1, 1.0, 0.12), (2.1, 0.6, 0.07), (3.9, 0.3, 0.04)], seed=6)
    layers.append((0.36, clink, 0.55))
    return lowpass(mix(*layers), 9000)


def pluck(freq, seconds, tau):
    """A soft mallet note: triangle with a quieter octave, quick attack, exponential decay."""
    body = mix((0, tone(freq, seconds, "triangle"), 1.0), (0, tone(freq * 2, seconds), 0.25))
    return decay(body, 0.004, tau)


def buy_pack():
    # A bright rising major arpeggio ending on a held chord, with a light sparkle.
    notes = [523.25, 659.25, 783.99, 1046.5]
    layers = [(i * 0.075, pluck(f, 0.7, 0.2), 0.8) for i, f in enumerate(notes)]
    chord_start = len(notes) * 0.075
    layers += [(chord_start, pluck(f, 0.6, 0.3), 0.35) for f in (523.25, 659.25, 783.99)]
    for i, f in enumerate((2093.0, 2637.0, 3136.0)):
        layers.append((chord_start + 0.03 + i * 0.05, bell(f, 0.3, [(1, 1, 0.08), (2.0, 0.3, 0.05)], seed=i), 0.15))
    return lowpass(mix(*layers), 7000)


def suitcase():
    # A heavy case lands on the floor, then a shimmer of coins promises what is inside.
    thump = decay(tone(lambda t: 110 * math.exp(-t / 0.12) + 50, 0.35), 0.003, 0.09)
    knock = decay(lowpass(noise(0.06, seed=7), 500), 0.001, 0.015)
    latch = decay(bandpass(noise(0.03, seed=8), 2500, 3), 0.0005, 0.006)
    layers = [(0, thump, 1.0), (0, knock, 0.7), (0.09, latch, 0.4)]
    pentatonic = [1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0]
    for i, f in enumerate(pentatonic):
        tinkle = bell(f, 0.4, [(1, 1, 0.12), (2.76, 0.25, 0.05)], seed=10 + i)
        layers.append((0.16 + i * 0.06, tinkle, 0.22))
    return lowpass(mix(*layers), 9000)


def beep(freq, seconds):
    body = mix((0, tone(freq, seconds), 1.0), (0, tone(freq * 2, seconds), 0.12))
    return envelope(body, [(0, 0), (0.006, 1), (seconds - 0.012, 0.9), (seconds, 0)])


def atm():
    # The cash machine's keypad confirmation: two short beeps and a longer higher one.
    return mix((0, beep(988, 0.08), 1.0), (0.13, beep(988, 0.08), 1.0), (0.26, beep(1319, 0.16), 1.0))


def chip(freq, seconds):
    body = tone(freq, seconds, "square", duty=0.25)
    return envelope(body, [(0, 0), (0.003, 1), (seconds * 0.7, 0.8), (seconds, 0)])


def arcade():
    # A short game-console fanfare: a quick rising run and a wavering last note.
    run = [392.0, 523.25, 659.25, 783.99, 1046.5]
    layers = [(i * 0.06, chip(f, 0.065), 1.0) for i, f in enumerate(run)]
    last = tone(lambda t: 1318.5 * (1 + 0.015 * math.sin(2 * math.pi * 11 * t)), 0.32, "square", duty=0.25)
    layers.append((len(run) * 0.06, envelope(last, [(0, 0), (0.004, 1), (0.12, 0.7), (0.32, 0)]), 0.8))
    return lowpass(mix(*layers), 4500)


def vending_machine():
    # The machine's latch lets go with a clunk; a can drops into the tray and settles.
    clunk = mix((0, decay(tone(lambda t: 150 - 70 * t / 0.1, 0.12), 0.002, 0.05), 1.0),
                (0, decay(bandpass(noise(0.08, seed=20), 650, 2), 0.001, 0.025), 0.8))
    can = bell(430, 0.4, [(1, 1.0, 0.1), (2.32, 0.7, 0.07), (3.73, 0.45, 0.05), (5.12, 0.3, 0.035)], seed=21)
    drop = mix((0, decay(tone(100, 0.15), 0.002, 0.04), 0.9), (0, can, 0.5))
    bounce = mix((0, decay(tone(120, 0.1), 0.002, 0.03), 0.5), (0, gain_tail(can, 0.4), 0.25))
    return lowpass(mix((0, clunk, 1.0), (0.3, drop, 0.9), (0.47, bounce, 0.8)), 8000)


def gain_tail(samples, seconds):
    """The first seconds of a sound, ending on a short fade."""
    return fade(samples[: int(seconds * RATE)], 0.0, 0.01)


def motoboy_leaving():
    # A small motorbike revs, pulls away through one gear change and fades into the distance.
    def firing(t):
        if t < 0.7:
            return smooth(t, 0.1, 0.7, 30, 78)
        if t < 0.95:
            return smooth(t, 0.7, 0.95, 78, 56)
        return smooth(t, 0.95, 2.2, 56, 84) * (1 - 0.1 * max(0.0, t - 1.6))

    seconds = 2.6
    rng = random.Random(30)
    flutter = [rng.uniform(0.85, 1.15) for _ in range(int(seconds * 60) + 2)]
    body = mix((0, tone(firing, seconds, "saw"), 0.8),
               (0, tone(lambda t: 2 * firing(t), seconds, "square", duty=0.3), 0.35))
    exhaust = bandpass(noise(seconds, seed=31), lambda t: 4 * firing(t), 1.5)
    engine = mix((0, body, 1.0), (0, exhaust, 0.8))
    engine = [s * flutter[int(i / RATE * 60)] for i, s in enumerate(engine)]
    engine = lowpass(engine, lambda t: smooth(t, 0.4, seconds, 1400, 350))
    return envelope(engine, [(0, 0), (0.05, 0.55), (0.6, 1.0), (1.2, 0.75), (seconds, 0)])


def horn_beep(seconds):
    body = mix((0, tone(494, seconds, "square"), 1.0), (0, tone(622, seconds, "square"), 0.8))
    body = bandpass(lowpass(body, 2600), 1100, 0.8)
    return envelope(body, [(0, 0), (0.01, 1), (seconds - 0.02, 0.9), (seconds, 0)])


def motoboy_horn():
    # The rider's scooter horn: beep-beep.
    return mix((0, horn_beep(0.15), 1.0), (0.23, horn_beep(0.2), 1.0))


def skin_equip():
    # A rising swish of air with a glittering run: something new to wear.
    swish = bandpass(noise(0.55, seed=40), lambda t: smooth(t, 0.0, 0.45, 450, 4000), 1.4)
    swish = lowpass(envelope(swish, [(0, 0), (0.3, 1), (0.55, 0)]), 6000)
    layers = [(0, swish, 0.9)]
    for i, f in enumerate((1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0)):
        layers.append((0.18 + i * 0.045, bell(f, 0.45, [(1, 1, 0.16), (2.0, 0.35, 0.08), (3.0, 0.1, 0.04)], seed=41 + i), 0.35))
    return lowpass(mix(*layers), 9000)


def refuse():
    # A soft, low "no": two muted wooden knocks falling a fourth, short enough not to scold.
    def knock(freq):
        body = mix((0, tone(freq, 0.16, "triangle"), 1.0), (0, tone(freq * 2.01, 0.16), 0.2))
        return lowpass(decay(body, 0.003, 0.05), 2500)
    return mix((0, knock(330), 1.0), (0.11, knock(247), 0.9))


def pick_food():
    # A plate lifted off the counter: a light ceramic clink and a short swish of the hand.
    clink = bell(2100, 0.25, [(1, 1.0, 0.07), (2.3, 0.45, 0.04), (4.1, 0.2, 0.025)], seed=50)
    swish = bandpass(noise(0.18, seed=51), lambda t: smooth(t, 0.0, 0.18, 900, 2600), 1.3)
    swish = envelope(swish, [(0, 0), (0.08, 1), (0.18, 0)])
    return lowpass(mix((0, swish, 0.5), (0.03, clink, 1.0)), 9000)


def serve_food():
    # The plate set down on the table, then a small bright two-note chime: served.
    thud = decay(mix((0, tone(180, 0.12), 1.0), (0, lowpass(noise(0.05, seed=52), 900), 0.6)), 0.002, 0.03)
    clink = bell(1500, 0.3, [(1, 1.0, 0.09), (2.6, 0.4, 0.05)], seed=53)
    chime = mix((0, pluck(1046.5, 0.4, 0.12), 1.0), (0.09, pluck(1568.0, 0.5, 0.18), 0.9))
    return lowpass(mix((0, thud, 0.8), (0.01, clink, 0.6), (0.12, chime, 0.6)), 8000)


def place_open():
    # A place opens: a round pop, then a burst of sparkles rising over a warm chord.
    pop = decay(tone(lambda t: 220 + 900 * t / 0.06 if t < 0.06 else 1120, 0.12, "sine"), 0.002, 0.035)
    layers = [(0, pop, 1.0)]
    layers += [(0.05, pluck(f, 0.8, 0.35), 0.35) for f in (392.0, 493.88, 587.33)]
    rng = random.Random(54)
    for i in range(9):
        f = rng.choice([1568.0, 1760.0, 2093.0, 2349.3, 2637.0, 3136.0])
        layers.append((0.06 + i * 0.04 + rng.uniform(0, 0.02), bell(f, 0.3, [(1, 1, 0.07), (2.0, 0.3, 0.04)], seed=55 + i),
                       0.18))
    return lowpass(mix(*layers), 8500)


EFFECTS = {
    "DoorSound": door,
    "MoneyDropSound": money_drop,
    "PiaSound": sink,
    "BuyPackSound": buy_pack,
    "MaletaSound": suitcase,
    "ATMSound": atm,
    "ArcadeSound": arcade,
    "MaquinaVendasSound": vending_machine,
    "MotoboyLeavingSound": motoboy_leaving,
    "MotoboyHornSound": motoboy_horn,
    "SkinEquipSound": skin_equip,
    "RefuseSound": refuse,
    "PickFoodSound": pick_food,
    "ServeFoodSound": serve_food,
    "PlaceOpenSound": place_open,
}


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: effects.py OUT_DIR [NAME ...]")
    out_dir = sys.argv[1]
    names = sys.argv[2:] or list(EFFECTS)
    for name in names:
        if name not in EFFECTS:
            sys.exit(f"unknown effect {name}; known: {', '.join(EFFECTS)}")
        samples = normalize(fade(EFFECTS[name](), 0.002, 0.02), peak_db=-3.0, max_rms_db=-14.0)
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
