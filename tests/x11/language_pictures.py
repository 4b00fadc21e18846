#!/usr/bin/python3
"""The real program's screens in one language, as a user walks through them in a bare X server:
the title page, the eight guide pages by its Next button, the main window, its three menus, the
About box and the effect and voice dialogs. Each screen is compared pixel by pixel with its
reference image (the whole screen: windows sit where they are placed without a window manager).

usage: language_pictures.py PROGRAM LOCALE REFERENCE_DIR [--record]
LOCALE is the program's locale variables, as "LANG=ja_JP.UTF-8" or "LANGUAGE=ja:en LANG=de_DE.UTF-8";
the others are unset. With --record, the screens are written as the references instead.
"""
import os
import subprocess
import sys

from dialogs import toolbar_button
from user_window import close_menus, close_window, open_menu
from x11session import Session, fail, ppm_pixels, screen_ppm, wait_settled

GUIDE_PAGES = 8
LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")
NEXT_BUTTON = (136, 223)  # the middle of the page's Next button (11-pt template: 8 x 15 pixels to 4 x 8 units)


class Screens:
    def __init__(self, session, references, record):
        self.session = session
        self.references = references
        self.record = record
        self.differing = []
        self.shown = None

    def check(self, name):
        """The screen after the last one checked, against its reference."""
        self.session.xdotool("mousemove", "0", "0")  # no hover highlight, no tooltip
        shot = self.shown = wait_settled(lambda: screen_ppm(self.session.env), "the screen did not settle on %s" % name,
                                         self.shown)
        path = os.path.join(self.references, name + ".png")
        if self.record:
            subprocess.run(["convert", "ppm:-", path], input=shot, check=True)
            print("recorded", path)
            return
        expected = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        width, want = ppm_pixels(expected)
        got = ppm_pixels(shot)[1]
        bad = [i // 3 for i in range(0, len(want), 3) if want[i:i + 3] != got[i:i + 3]]
        if bad:
            xs, ys = [i % width for i in bad], [i // width for i in bad]
            self.differing.append("%s: %d pixels in (%d, %d)-(%d, %d)"
                                  % (name, len(bad), min(xs), min(ys), max(xs), max(ys)))


def walk(program, locale, references, record):
    with Session() as session:
        for name in LOCALE_VARIABLES:
            session.env.pop(name, None)
        session.env.update(assignment.split("=", 1) for assignment in locale.split())
        session.launch(program, "--audio-file", session.path("out.wav"))
        screens = Screens(session, references, record)
        wid, _ = session.window(close_title_page=False)
        page, (x, y, _, _) = session.dialog(wid)
        screens.check("title")
        for n in range(1, GUIDE_PAGES + 1):
            session.xdotool("mousemove", str(x + NEXT_BUTTON[0]), str(y + NEXT_BUTTON[1]), "click", "1")
            screens.check("guide%d" % n)
        session.close_dialog(page, "Return")
        window = session.client_geometry(wid)
        origin = session.view_origin(window)
        screens.check("window")
        for menu, keys in (("file", ("alt+f",)), ("help", ("alt+h",)), ("auto", ("alt+h", "Right"))):
            open_menu(session, keys[0])
            if keys[1:]:
                session.xdotool("key", *keys[1:])
            screens.check("menu_" + menu)
            close_menus(session, wid, "Escape", "Escape")
        open_menu(session, "alt+h")
        session.xdotool("key", "a")
        about = session.dialog(wid)[0]
        screens.check("about")
        session.xdotool("key", "Escape")
        session.wait_closed(about)
        for command in ("effect", "voice"):
            session.xdotool("mousemove", *map(str, toolbar_button(session, window, origin, command)), "click", "1")
            dialog = session.dialog(wid)[0]
            screens.check(command)
            session.close_dialog(dialog, "Escape")
        session.xdotool("mousemove", str(window[0] + 300), str(window[1] + 250), "click", "1")
        if close_window(session, wid, window_manager=False) != 0:
            fail("the program did not end cleanly")
        if screens.differing:
            fail("under %s these screens differ from their references:\n  %s"
                 % (locale, "\n  ".join(screens.differing)))
    print("under %s every screen matches its reference" % locale)


def main():
    program, locale, references = sys.argv[1:4]
    walk(program, locale, references, "--record" in sys.argv[4:])


if __name__ == "__main__":
    main()
