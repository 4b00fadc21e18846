#!/usr/bin/python3
"""Prints each message of a Standard MIDI File as its time in milliseconds and its bytes in hex."""
import sys

import mido

midi = mido.MidiFile(sys.argv[1])
tempo = 500000
ticks = 0
for message in mido.merge_tracks(midi.tracks):
    ticks += message.time
    if message.type == 'set_tempo':
        tempo = message.tempo
    if message.is_meta:
        continue
    ms = round(mido.tick2second(ticks, midi.ticks_per_beat, tempo) * 1000)
    print(ms, ' '.join('%02X' % b for b in message.bytes()))
