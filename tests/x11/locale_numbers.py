#!/usr/bin/python3
"""The real program under a locale with a decimal comma shows exactly the window it shows under
the C locale: the span, the tempo and the spin control's number alike. The locale is generated
for the test with localedef, so the machine need not have it.

usage: locale_numbers.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile

from app_picture import expected_picture, picture_mismatches
from x11session import Screenshot, Session, fail, wait_for

REFERENCE = "C.UTF-8"
COMMA_LOCALE = ("de_DE", "UTF-8")
LOCALES = (".".join(COMMA_LOCALE),)


def locale_folder(workspace):
    """A LOCPATH holding the decimal-comma locale, generated from the sources in `locales`."""
    folder = os.path.join(workspace, "locales")
    os.mkdir(folder)
    name, charset = COMMA_LOCALE
    subprocess.run(["localedef", "-i", name, "-f", charset, os.path.join(folder, name + "." + charset)],
                   check=True, capture_output=True)
    return folder


def window_pixels(program, extra_env, reference=None):
    """The window's rows once drawn (the picture whole, nothing changed since the last look) and,
    given the reference's rows, the same as those; failing that, as they are at the end."""
    with Session() as session:
        session.env.update(extra_env)
        session.launch(program, "--audio-file", session.path("take.wav"))
        _, window = session.window()
        origin = session.view_origin(window)
        picture = expected_picture()
        x, y, width, height = window
        looks = [None]

        def drawn():
            shot = Screenshot(session.env)
            looks.append([shot.row(x, y + row, width) for row in range(height)])
            settled = looks[-1] == looks[-2] and picture_mismatches(shot, *origin, picture) == 0
            return settled and reference in (None, looks[-1])

        wait_for(drawn)
        return looks[-1], window


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as workspace:
        locpath = locale_folder(workspace)
        reference, window = window_pixels(program, {"LC_ALL": REFERENCE, "LANG": REFERENCE})
        for name in LOCALES:
            pixels, placed = window_pixels(program, {"LOCPATH": locpath, "LC_ALL": name, "LANG": name}, reference)
            if placed != window:
                fail("under %s the window is at %s, not %s" % (name, placed, window))
            rows = [row for row in range(len(reference)) if pixels[row] != reference[row]]
            if rows:
                fail("under %s the window differs from the C locale's in %d rows, first at y=%d"
                     % (name, len(rows), rows[0]))
    print("the window is the same under %s as under %s" % (", ".join(LOCALES), REFERENCE))


if __name__ == "__main__":
    main()
