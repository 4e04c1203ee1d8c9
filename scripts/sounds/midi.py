"""Writes Standard MIDI Files (format 1) from note lists, Python standard library only."""

import struct

PPQ = 480  # ticks per quarter note


class Track:
    """One MIDI track: a channel, an instrument and its notes (times in beats)."""

    def __init__(self, name, channel, program=None, volume=100, pan=64, reverb=40, chorus=0):
        self.name = name
        self.channel = channel
        self.program = program
        self.controls = [(7, volume), (10, pan), (91, reverb), (93, chorus)]
        self.notes = []  # (start beat, length in beats, pitch, velocity)

    def note(self, start, length, pitch, velocity):
        if not 0 <= pitch <= 127 or not 1 <= velocity <= 127:
            raise ValueError(f"{self.name}: note {pitch} velocity {velocity} out of range")
        self.notes.append((start, length, pitch, velocity))

    def events(self):
        ch = self.channel
        events = [(0, 0, bytes([0xB0 | ch, c, v])) for c, v in self.controls]
        if self.program is not None:
            events.append((0, 0, bytes([0xC0 | ch, self.program])))
        for start, length, pitch, velocity in self.notes:
            on = round(start * PPQ)
            off = round((start + length) * PPQ)
            # Note-offs sort before note-ons at the same tick so repeated notes retrigger.
            events.append((on, 2, bytes([0x90 | ch, pitch, velocity])))
            events.append((off, 1, bytes([0x80 | ch, pitch, 0])))
        return sorted(events, key=lambda e: (e[0], e[1]))


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def _chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def _track_chunk(events, end_tick):
    data = b""
    now = 0
    for tick, _, message in events:
        data += _varlen(tick - now) + message
        now = tick
    data += _varlen(max(0, end_tick - now)) + b"\xFF\x2F\x00"
    return _chunk(b"MTrk", data)


def write(path, tracks, tempo_us_per_quarter, length_beats, numerator=4):
    """Writes the tracks; every track ends at length_beats so the file's length is exact."""
    end = round(length_beats * PPQ)
    tempo = b"\x00\xFF\x51\x03" + struct.pack(">I", tempo_us_per_quarter)[1:]
    meter = b"\x00\xFF\x58\x04" + bytes([numerator, 2, 24, 8])
    conductor = _chunk(b"MTrk", tempo + meter + _varlen(end) + b"\xFF\x2F\x00")
    body = b"".join(_track_chunk(t.events(), end) for t in tracks)
    header = _chunk(b"MThd", struct.pack(">HHH", 1, len(tracks) + 1, PPQ))
    with open(path, "wb") as f:
        f.write(header + conductor + body)
