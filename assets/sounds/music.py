"""Compositions of the game's two music loops. Run: music.py OUT_DIR; writes OUT_DIR/<Name>.mid
with the loop played PASSES times in a row, and prints "<Name> <loop seconds>" per loop.

Both loops share one tempo (96 BPM, so a bar is exactly 2.5 s and 110250 samples at 44.1 kHz)
and the ambience lasts exactly two drum loops: started together, they stay in step for good.
The drum loop has no pitched notes, so it fits under the ambience at any offset. Dynamics stay
soft (velocities 30 to 75) and the melody stays below A5, so neither grates after an hour.
"""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "sounds"))
import midi  # noqa: E402

TEMPO_US = 625000  # 96 beats per minute
BEATS_PER_BAR = 4
PASSES = 3  # the renderer keeps the middle pass, which has the tail of the one before it

# Chords as (bass root, voicing) in MIDI note numbers; F major.
CHORDS = {
    "Fmaj7": (41, [53, 57, 60, 64]),
    "Dm7": (38, [53, 57, 60, 62]),
    "Gm7": (43, [53, 58, 62, 65]),
    "C7sus": (36, [53, 55, 58, 60]),
    "C7": (36, [52, 55, 58, 60]),
    "Am7": (45, [52, 55, 60, 64]),
    "Bbmaj7": (46, [53, 57, 58, 62]),
    "F/A": (45, [53, 57, 60, 65]),
    "D7": (38, [54, 57, 60, 62]),
}

# One chord name per half bar.
SECTION_A = ["Fmaj7", "Fmaj7", "Dm7", "Dm7", "Gm7", "Gm7", "C7sus", "C7",
             "Fmaj7", "Fmaj7", "Am7", "Am7", "Bbmaj7", "Bbmaj7", "C7sus", "C7sus"]
SECTION_B = ["Bbmaj7", "Bbmaj7", "Am7", "Am7", "Gm7", "Gm7", "F/A", "F/A",
             "Bbmaj7", "Bbmaj7", "Am7", "D7", "Gm7", "Gm7", "C7sus", "C7sus"]

# Melodies as (beat within the 8 bars, length in beats, note).
MELODY_A = [
    (0, 1.5, 69), (1.5, 0.5, 72), (2, 1, 69), (3, 1, 67),
    (4, 2, 65), (6.5, 1.5, 69),
    (8, 1.5, 70), (9.5, 0.5, 69), (10, 2, 67),
    (12, 1, 64), (13, 1, 67), (14, 2, 72),
    (16, 1.5, 69), (17.5, 0.5, 72), (18, 1, 77), (19, 1, 76),
    (20, 2, 76), (22, 1, 72), (23, 1, 69),
    (24, 1.5, 74), (25.5, 0.5, 72), (26, 1, 70), (27, 1, 69),
    (28, 3, 67),
]
MELODY_B = [
    (0, 1.5, 74), (1.5, 0.5, 72), (2, 1, 74), (3, 1, 77),
    (4, 2, 76), (6, 2, 72),
    (8, 1, 74), (9, 1, 70), (10, 2, 67),
    (12, 3, 69), (15, 1, 72),
    (16, 1.5, 74), (17.5, 1.5, 77), (19, 1, 74),
    (20, 2, 72), (22, 1, 66), (23, 1, 69),
    (24, 2, 70), (26, 1, 74), (27, 1, 72),
    (28, 2, 67), (30, 1, 64), (31, 1, 67),
]
# The last time round the melody comes to rest so the loop flows back into the quiet opening.
MELODY_A_END = MELODY_A[:-1] + [(28, 2, 65)]


def soft(rng, velocity, spread=5):
    return max(1, min(127, velocity + rng.randint(-spread, spread)))


def ambience():
    rng = random.Random(7)
    piano = midi.Track("Rhodes", 0, program=4, volume=92, pan=58, reverb=60, chorus=30)
    bass = midi.Track("Bass", 1, program=32, volume=96, pan=64, reverb=25)
    pad = midi.Track("Pad", 2, program=89, volume=54, pan=70, reverb=70)
    vibes = midi.Track("Vibraphone", 3, program=11, volume=84, pan=76, reverb=65)

    sections = [(SECTION_A, None), (SECTION_A, MELODY_A), (SECTION_B, MELODY_B), (SECTION_A, MELODY_A_END)]
    for number, (chords, melody) in enumerate(sections):
        start = number * 8 * BEATS_PER_BAR
        for half, name in enumerate(chords):
            root, voicing = CHORDS[name]
            beat = start + half * 2
            # Rhodes: a chord on the beat and a lighter push on the off-beat before the next one.
            for note in voicing:
                piano.note(beat, 1.4, note, soft(rng, 50 if half % 2 == 0 else 44))
                piano.note(beat + 1.5, 0.45, note, soft(rng, 36))
            # Bass: root, then the fifth or an approach from below on the last beat of the bar.
            bass.note(beat, 1.45, root, soft(rng, 68 if half % 2 == 0 else 60))
            bass.note(beat + 1.5, 0.45, root + (7 if half % 2 == 0 else -2), soft(rng, 54))
            if half % 2 == 0:
                for note in voicing[1:]:
                    pad.note(beat, 3.9, note - 12 if note > 60 else note, soft(rng, 40, 3))
        for at, length, note in melody or []:
            vibes.note(start + at, length * 0.95, note, soft(rng, 62, 6))
    return [piano, bass, pad, vibes], 32 * BEATS_PER_BAR


# General MIDI percussion keys.
KICK, SIDE_STICK, BRUSH_SNARE, CLOSED_HAT, PEDAL_HAT, OPEN_HAT = 36, 37, 38, 42, 44, 46
MUTE_CONGA, OPEN_CONGA, LOW_CONGA, SHAKER, LOW_TOM, MID_TOM = 62, 63, 64, 70, 45, 47


def drum_track():
    rng = random.Random(11)
    kit = midi.Track("Brushes", 9, program=40, volume=100, reverb=35)

    def hit(beat, key, velocity, spread=4):
        kit.note(beat, 0.2, key, soft(rng, velocity, spread))

    bars = 16
    for bar in range(bars):
        b = bar * BEATS_PER_BAR
        fill = bar in (7, 15)
        # Kick on 1, the "and" of 2 and 3; every fourth bar answers with the "and" of 3 instead.
        for at in ((0, 1.5, 2) if bar % 4 != 3 else (0, 2, 2.5)):
            hit(b + at, KICK, 70 if at == 0 else 58)
        # Back-beat: side stick in the first half, soft brushed snare in the second.
        for at in (1, 3):
            if not (fill and at == 3):
                hit(b + at, SIDE_STICK if bar < 8 else BRUSH_SNARE, 56 if bar < 8 else 50)
        # Hi-hat eighths, the beat louder than the off-beat; an open hat closes each phrase.
        for eighth in range(8):
            at = eighth / 2
            if fill and at >= 3:
                continue
            if bar % 4 == 3 and eighth == 7:
                hit(b + at, OPEN_HAT, 38)
            else:
                hit(b + at, CLOSED_HAT, 46 if eighth % 2 == 0 else 32)
        hit(b + 1, PEDAL_HAT, 30)
        hit(b + 3, PEDAL_HAT, 30)
        # A quiet shaker in sixteenths from bar 5 on.
        if bar >= 4:
            for sixteenth in range(16):
                hit(b + sixteenth / 4, SHAKER, 30 if sixteenth % 2 == 0 else 22, 3)
        # Congas in the second half: a light tumbao.
        if bar >= 8:
            for at, key, velocity in ((0.5, MUTE_CONGA, 40), (1.5, OPEN_CONGA, 46),
                                      (2.5, MUTE_CONGA, 38), (3.5, OPEN_CONGA, 44)):
                if not (fill and at > 3):
                    hit(b + at, key, velocity)
            hit(b + 3, LOW_CONGA, 48)
        # Two-beat fills on soft toms and congas end each eight-bar phrase.
        if fill:
            for at, key, velocity in ((3, MID_TOM, 46), (3.25, MID_TOM, 40), (3.5, LOW_TOM, 50),
                                      (3.75, LOW_CONGA, 44)):
                hit(b + at, key, velocity)
    return [kit], bars * BEATS_PER_BAR


LOOPS = {"AmbienceMusic": ambience, "DrumTrackMusic": drum_track}


def repeated(tracks, beats, passes):
    """The loop's tracks with their notes played passes times in a row."""
    for track in tracks:
        track.notes = [(start + p * beats, length, pitch, velocity)
                       for p in range(passes) for start, length, pitch, velocity in track.notes]
    return tracks


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: music.py OUT_DIR")
    for name, compose in LOOPS.items():
        tracks, beats = compose()
        seconds = beats * TEMPO_US / 1e6
        midi.write(os.path.join(sys.argv[1], name + ".mid"), repeated(tracks, beats, PASSES),
                   TEMPO_US, beats * PASSES)
        print(name, seconds)


if __name__ == "__main__":
    main()
