#!/usr/bin/python3
"""Reads a recorded take byte by byte, trusting nothing: a Standard MIDI File is complete when its
chunks fill the file exactly and its one track ends with an end-of-track event (a chunk of another
kind is passed over, as a reader of these files must); every channel
message must carry its status byte and data bytes of 0..127. Reading a take that breaks these
stops at the first fault, with its place.
"""
import collections

NOTE_OFF = 0x80
NOTE_ON = 0x90
CONTROL_CHANGE = 0xB0
CHANNEL_NOTES_OFF = (120, 123)  # all sound off, all notes off
META = 0xFF
END_OF_TRACK = 0x2F
SYSEX = (0xF0, 0xF7)
HEADER_LENGTH = 6


class TakeFault(Exception):
    pass


class Take:
    """What a take holds: its channel messages as (milliseconds, status, data bytes)."""

    def __init__(self, data):
        self.messages = []
        if data[:4] != b"MThd" or _length(data, 4) != HEADER_LENGTH:
            raise TakeFault("no Standard MIDI File header")
        at = 8 + HEADER_LENGTH
        tracks = 0
        while at < len(data):
            end = at + 8 + _length(data, at + 4)
            if end > len(data):
                raise TakeFault("the chunk at byte %d is cut short: %d of %d bytes" % (at, len(data) - at, end - at))
            if data[at:at + 4] == b"MTrk":
                self._read_track(data, at + 8, end)
                tracks += 1
            at = end
        if tracks == 0:
            raise TakeFault("no track")

    def _read_track(self, data, at, end):
        ticks = 0
        status = None
        while at < end:
            delta, at = _variable_length(data, at, end)
            ticks += delta
            first = _byte(data, at, end)
            if first == META:
                kind = _byte(data, at + 1, end)
                length, at = _variable_length(data, at + 2, end)
                at += length
                if kind == END_OF_TRACK:
                    if at != end:
                        raise TakeFault("events after the end of the track at byte %d" % at)
                    return
                continue
            if first in SYSEX:
                length, at = _variable_length(data, at + 1, end)
                at += length
                continue
            if first & 0x80:
                status = first
                at += 1
            elif status is None:
                raise TakeFault("a data byte without a status at byte %d" % at)
            values = []
            for _ in range(1 if status & 0xF0 in (0xC0, 0xD0) else 2):
                value = _byte(data, at, end)
                if value > 127:
                    raise TakeFault("data byte %d above 127 at byte %d, %d ms" % (value, at, ticks))
                values.append(value)
                at += 1
            self.messages.append((ticks, status, tuple(values)))
        raise TakeFault("the track has no end-of-track event")

    def note_ons(self):
        return sum(1 for _, status, values in self.messages if status & 0xF0 == NOTE_ON and values[1] > 0)

    def notes_left_on(self):
        """(channel, note, last note-on ms) of every note switched on more often than off; a
        controller that stops all notes of a channel stops them here too."""
        sounding = collections.Counter()
        last_on = {}
        for ms, status, values in self.messages:
            kind, channel = status & 0xF0, status & 0x0F
            if kind == NOTE_ON and values[1] > 0:
                sounding[channel, values[0]] += 1
                last_on[channel, values[0]] = ms
            elif kind in (NOTE_ON, NOTE_OFF) and sounding[channel, values[0]] > 0:
                sounding[channel, values[0]] -= 1
            elif kind == CONTROL_CHANGE and values[0] in CHANNEL_NOTES_OFF:
                for key in [key for key in sounding if key[0] == channel]:
                    sounding[key] = 0
        return sorted(key + (last_on[key],) for key, count in sounding.items() if count > 0)


def _length(data, at):
    if at + 4 > len(data):
        raise TakeFault("the file is cut short at byte %d" % len(data))
    return int.from_bytes(data[at:at + 4], "big")


def _byte(data, at, end):
    if at >= end:
        raise TakeFault("the track is cut short at byte %d" % at)
    return data[at]


def _variable_length(data, at, end):
    value = 0
    for _ in range(4):
        byte = _byte(data, at, end)
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, at
    raise TakeFault("a variable-length number longer than four bytes at byte %d" % at)


def read_take(path):
    with open(path, "rb") as file:
        return Take(file.read())


def flushed_take(path):
    """The take as the program has flushed it so far; None before the first flush, or while one
    is half done."""
    try:
        return read_take(path)
    except (TakeFault, OSError):
        return None


if __name__ == "__main__":
    # Prints each channel message of the take named, "milliseconds BYTES" in hex, or its first fault.
    import sys
    try:
        for ms, status, values in read_take(sys.argv[1]).messages:
            print(ms, " ".join("%02X" % byte for byte in (status,) + values))
    except TakeFault as fault:
        print("fault:", fault)
        sys.exit(1)
