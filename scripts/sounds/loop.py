"""Cuts a seamless loop out of a rendering of the loop played several times in a row.

Usage: loop.py IN.wav OUT.wav LOOP_SECONDS [PEAK_DB]

The cut is the second pass: its start already holds the reverb and release tails of the pass
before it, exactly as the loop's own end will leave them when it wraps around. The last few
milliseconds are cross-faded into the audio just before the cut's start, so the end flows into
the beginning without a click even where the synthesiser's state differs slightly between passes.
The result is scaled to a peak of PEAK_DB (default -3 dBFS). 16-bit WAV in and out.
"""

import array
import sys
import wave

CROSSFADE_SECONDS = 0.05


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    source, target, loop_seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    peak_db = float(sys.argv[4]) if len(sys.argv) == 5 else -3.0

    with wave.open(source, "rb") as f:
        if f.getsampwidth() != 2:
            sys.exit(f"{source}: expected 16-bit samples")
        channels, rate = f.getnchannels(), f.getframerate()
        samples = array.array("h", f.readframes(f.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()

    loop_frames = round(loop_seconds * rate)
    if abs(loop_frames - loop_seconds * rate) > 1e-6:
        sys.exit(f"a loop of {loop_seconds} s is not a whole number of samples at {rate} Hz")
    if len(samples) < 2 * loop_frames * channels:
        sys.exit(f"{source}: shorter than two passes of {loop_seconds} s")

    start = loop_frames * channels
    out = [float(s) for s in samples[start:start + loop_frames * channels]]
    fade_frames = round(CROSSFADE_SECONDS * rate)
    for i in range(fade_frames):
        mix = (i + 1) / fade_frames  # 1 at the very last frame
        end = (loop_frames - fade_frames + i) * channels
        before = start - (fade_frames - i) * channels
        for c in range(channels):
            out[end + c] = out[end + c] * (1 - mix) + samples[before + c] * mix

    peak = max(abs(s) for s in out) or 1.0
    scale = 32767 * 10 ** (peak_db / 20) / peak
    result = array.array("h", (int(round(s * scale)) for s in out))
    if sys.byteorder == "big":
        result.byteswap()
    with wave.open(target, "wb") as f:
        f.setnchannels(channels)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(result.tobytes())
    print(f"{target}: {loop_frames / rate:.2f} s, gain x{scale:.2f} to a {peak_db} dBFS peak")


if __name__ == "__main__":
    main()
