"""What a take leaves sounding: shared by the scripts that read takes."""


def notes_left_sounding(messages):
    """The (channel, note) pairs a list of (time, message) leaves on at its end, sorted."""
    sounding = set()
    for _, message in messages:
        if message.type == "note_on" and message.velocity > 0:
            sounding.add((message.channel, message.note))
        elif message.type in ("note_on", "note_off"):
            sounding.discard((message.channel, message.note))
    return sorted(sounding)
