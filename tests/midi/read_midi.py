#!/usr/bin/python3
"""Prints each message of a Standard MIDI File as its time in milliseconds and its bytes in hex,
and each text event as its time, "text" and the text."""
import sys

import mido

midi = mido.MidiFile(sys.argv[1])
tempo = 500000
ticks = 0
for message in mido.merge_tracks(midi.tracks):
    ticks += message.time
    if message.type == 'set_tempo':
        tempo = message.tempo
    ms = round(mido.tick2second(ticks, midi.ticks_per_beat, tempo) * 1000)
    if message.type == 'text':
        print(ms, 'text', message.text)
    if message.is_meta:
        continue
    print(ms, ' '.join('%02X' % b for b in message.bytes()))
