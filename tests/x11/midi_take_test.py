#!/usr/bin/python3
"""The take reader of the soak on files made here: complete ones, and each kind of damage it must
find rather than pass over."""
import unittest

from midi_take import Take, TakeFault

HEADER = b"MThd" + (6).to_bytes(4, "big") + bytes((0, 0, 0, 1, 1, 0xF4))
TEMPO = bytes((0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20))
END = bytes((0, 0xFF, 0x2F, 0))
ON_60 = bytes((0, 0x90, 60, 127))
ON_72 = bytes((0, 0x90, 72, 95))
OFF_60 = bytes((10, 0x80, 60, 0))
OFF_72 = bytes((0, 0x80, 72, 0))


def take(*events, length_change=0):
    track = TEMPO + b"".join(events)
    return HEADER + b"MTrk" + (len(track) + length_change).to_bytes(4, "big") + track


class TakeTest(unittest.TestCase):
    def test_notes_left_on(self):
        cases = [
            ("each note-on with its note-off", take(ON_60, ON_72, OFF_60, OFF_72, END), []),
            ("a note-on of velocity 0 ends a note", take(ON_60, bytes((5, 0x90, 60, 0)), END), []),
            ("running status", take(ON_60, bytes((5, 72, 95, 5, 60, 0, 0, 72, 0)), END), []),
            ("all notes off ends the channel's notes", take(ON_60, ON_72, bytes((3, 0xB0, 123, 0)), END), []),
            ("a chord note left on", take(ON_60, ON_72, OFF_60, END), [(0, 72, 0)]),
            ("a note struck twice and ended once", take(ON_60, ON_60, OFF_60, END), [(0, 60, 0)]),
            ("a stray note-off ends nothing later", take(OFF_60, ON_60, END), [(0, 60, 10)]),
            ("all notes off ends one channel only", take(ON_60, bytes((3, 0xB1, 123, 0)), END), [(0, 60, 0)]),
        ]
        for name, data, left in cases:
            with self.subTest(name):
                self.assertEqual(Take(data).notes_left_on(), left)

    def test_a_chunk_of_another_kind_is_passed_over(self):
        data = take(ON_60, END) + b"XFIH" + (4).to_bytes(4, "big") + ON_72
        self.assertEqual(Take(data).note_ons(), 1)

    def test_counts_note_ons_only(self):
        self.assertEqual(Take(take(ON_60, ON_72, OFF_60, bytes((0, 0x90, 72, 0)), END)).note_ons(), 2)

    def test_damage_is_found(self):
        cases = [
            ("a data byte above 127", take(bytes((0, 0x90, 188, 127)), OFF_60, END), "data byte 188 above 127"),
            ("a velocity above 127", take(bytes((0, 0x90, 60, 0xFF)), END), "data byte 255 above 127"),
            ("no end of track", take(ON_60, OFF_60), "no end-of-track"),
            ("a file cut short", take(ON_60, OFF_60, END)[:-3], "cut short"),
            ("a track length past the file", take(ON_60, END, length_change=4), "cut short"),
            ("events after the end", take(END, ON_60), "after the end"),
            ("no header", b"RIFF" + take(END)[4:], "no Standard MIDI File header"),
            ("data before any status", take(bytes((0, 60, 127)), END), "without a status"),
            ("an empty file", b"", "no Standard MIDI File header"),
            ("a chunk of another kind cut short", take(END) + b"XFIH" + (8).to_bytes(4, "big") + ON_72, "cut short"),
        ]
        for name, data, why in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(TakeFault, why):
                    Take(data)


if __name__ == "__main__":
    unittest.main()
