#!/usr/bin/python3
"""The dialogs of the real program in a real X server under a window manager, driven as a user
drives them: the title page at start, closed with Return; the voice dialog from the toolbar with a
voice picked by the mouse; the effect dialog with a slider dragged; the guide's link on page 8
clicked, reaching the desktop's URL opener (a stand-in here), and, where there is none, its
message box taking its own keys over the guide, also after its owners were clicked; sixteen zoom
drags reaching the zoom-limit notice, whose OK brings back the start picture. Choices are read
back from the recording. The title page and the message box are also checked without a window
manager.

usage: dialogs.py PROGRAM title|voice|effect|link|browser|zoom
"""
import os
import stat
import sys
import time

import mido

from app_picture import expected_picture, picture_mismatches
from user_window import close_window, open_menu
from x11session import Screenshot, Session, fail, wait_for, wait_or_fail

HOMEPAGE_URL = os.environ.get("TOVARIN_HOMEPAGE_URL", "")
# A click on a dialog's owner leaves nothing to see once the dialog has the keyboard back, and a
# key that closed too much shows no sooner than the box it closed: the test gives each this long.
HANDED_BACK_S = 0.5
TITLE_PAGE_COLOUR = bytes((0, 200, 200))
DIALOG_OFFSET_Y = 30      # 16 dialog units of the guide's template font (15-pixel em)
MENU_BAR_MAX = 40

# Grounds of toolbar glyphs: Voice's is the only cyan one; Jpn and Jpn2 sit side by side.
VOICE_GROUND = bytes((0, 255, 255))
JPN_GROUND = bytes((0, 0, 128))
JPN2_GROUND = bytes((255, 255, 0))

# In dialog pixels (12-pt template: 9 x 16 pixels to 4 x 8 dialog units).
VOICE_COLUMN_WIDTH = 88
VOICE_ROW_TOP = 32
VOICE_ROW_HEIGHT = 16
VOICE_OK = (227 + 28, 206 + 12)
TENOR_SAX = 30            # column 3, row 0: " 67 TenorSax"
TENOR_SAX_PROGRAM = 66
EFFECT_OK = (229 + 28, 208 + 12)
REVERB_SLIDER = (175, 52, 144, 32)  # x, y, width, height
REVERB, MODULATION, CHORUS = 91, 1, 93
LINK_POINT = (100, 88)

ZOOM_CENTRE = (60, 60)    # in the view; the picture spans 20..99
# The drags press at one point, so further apart in time than a double-click; past the seventh
# the picture is of one colour, and nothing shows that a drag has been handled.
DOUBLE_CLICK_S = 0.5
ZOOM_HALF_SIDE = 4        # each drag divides the span by 10: 1.6e-15 after 15, below the limit after 16
ZOOM_DRAGS = 16
NOTICE_OK = (38 + 31, 75 + 10)  # 9-pt template: 7 x 12 pixels


def start(session, program, *args):
    record = session.path("take.mid")
    session.launch(program, "--record", record, "--audio-file", session.path("take.wav"), *args)
    return record


def quit_from_menu(session, wid, window):
    x, y, _, _ = window
    session.xdotool("mousemove", str(x + 300), str(y + 250), "click", "1")  # the keyboard to the main window
    if close_window(session, wid, window_manager=False) != 0:
        fail("the program did not end cleanly")


def channel_messages(record):
    return [m for m in mido.MidiFile(record) if not m.is_meta]


def click(session, x, y):
    session.xdotool("mousemove", str(x), str(y), "click", "1")


def toolbar_button(session, window, origin, command):
    """The middle of the Voice or Effect button, found by the glyphs' grounds on the screen."""
    shot = Screenshot(session.env)
    x0, y0, width, _ = window
    boxes = {}
    for y in range(y0, origin[1]):
        for x in range(x0, x0 + width):
            colour = shot.rgb(x, y)
            if colour in (VOICE_GROUND, JPN_GROUND, JPN2_GROUND):
                left, top, right, bottom = boxes.get(colour, (x, y, x, y))
                boxes[colour] = (min(left, x), min(top, y), max(right, x), max(bottom, y))
    if len(boxes) != 3:
        fail("the toolbar's glyphs were not found")
    left, top, right, bottom = boxes[VOICE_GROUND]
    pitch = boxes[JPN2_GROUND][0] - boxes[JPN_GROUND][0]
    x = (left + right) // 2 + (pitch if command == "effect" else 0)
    return x, (top + bottom) // 2


def title(program):
    """With and without a window manager the page sits at (0, 16) dialog units below the menu bar,
    without a caption."""
    for window_manager in (False, True):
        with Session(window_manager=window_manager) as session:
            start(session, program)
            wid, _ = session.window(close_title_page=False)
            page = session.dialog(wid)[0]
            if not session.captionless(page) or session.frame_extents(page) != (0, 0, 0, 0):
                fail("the title page asks for decorations or got them")
            seen = None

            def placed():
                """Once the window manager has placed the main window, the page goes with it, its
                colour to its corners."""
                nonlocal seen
                (x, y, width, _), main = session.client_geometry(page), session.client_geometry(wid)
                shot = Screenshot(session.env)
                bare = [c for c in ((x, y), (x + width - 1, y), (x, y + 20)) if shot.rgb(*c) != TITLE_PAGE_COLOUR]
                seen = (x, y), main, bare
                return x == main[0] and 0 < y - DIALOG_OFFSET_Y - main[1] <= MENU_BAR_MAX and not bare

            if not wait_for(placed):
                (x, y), main, bare = seen
                if x != main[0] or not 0 < y - DIALOG_OFFSET_Y - main[1] <= MENU_BAR_MAX:
                    fail("the title page is at %s, not 30 pixels below the menu bar of %s" % ((x, y), main))
                fail("no title page colour at %s: a caption or frame over the page?" % (bare[0],))
            session.close_dialog(page, "Return")
            session.view_origin(session.client_geometry(wid))
            quit_from_menu(session, wid, session.client_geometry(wid))
    print("the title page shows without a caption, placed below the menu bar, and Return closes it")


def open_from_toolbar(session, program, command):
    """Starts the program recording, opens a dialog with its toolbar button; returns the
    recording, the main window's id and client geometry, the dialog and its top left."""
    record = start(session, program)
    wid, _ = session.window()
    window = session.client_geometry(wid)
    origin = session.view_origin(window)
    click(session, *toolbar_button(session, window, origin, command))
    dialog, (x, y, _, _) = session.dialog(wid)
    return record, wid, window, dialog, x, y


def voice(program):
    with Session(window_manager=True) as session:
        record, wid, window, dialog, x, y = open_from_toolbar(session, program, "voice")
        column, row = divmod(TENOR_SAX, 10)
        click(session, x + column * VOICE_COLUMN_WIDTH + VOICE_COLUMN_WIDTH // 2,
              y + VOICE_ROW_TOP + row * VOICE_ROW_HEIGHT + VOICE_ROW_HEIGHT // 2)
        click(session, x + VOICE_OK[0], y + VOICE_OK[1])
        session.wait_closed(dialog)
        quit_from_menu(session, wid, window)
        programs = [(m.channel, m.program) for m in channel_messages(record) if m.type == "program_change"]
        if programs != [(0, TENOR_SAX_PROGRAM)]:
            fail("expected one program change to %d on channel 1" % TENOR_SAX_PROGRAM, programs)
    print("the voice picked with the mouse reached the recording")


def effect(program):
    with Session(window_manager=True) as session:
        record, wid, window, dialog, x, y = open_from_toolbar(session, program, "effect")
        sx, sy, sw, sh = REVERB_SLIDER
        # The thumb stands at 0, at the slider's left end; the grooves lie under the ticks.
        grab_y = y + sy + sh * 2 // 3
        moves = [arg for step in range(1, 11) for arg in ("mousemove", "--sync", str(x + sx + 5 + step * (sw // 20)),
                                                           str(grab_y))]
        session.xdotool("mousemove", str(x + sx + 5), str(grab_y), "mousedown", "1", *moves, "mouseup", "1")
        click(session, x + EFFECT_OK[0], y + EFFECT_OK[1])
        session.wait_closed(dialog)
        quit_from_menu(session, wid, window)
        controls = [(m.channel, m.control, m.value) for m in channel_messages(record) if m.type == "control_change"
                    and m.control in (REVERB, MODULATION, CHORUS)]
        if [c[:2] for c in controls] != [(0, REVERB), (0, MODULATION), (0, CHORUS)]:
            fail("expected reverb, modulation and chorus in that order on channel 1", controls)
        if not 0 < controls[0][2] < 127 or controls[1][2] != 0 or controls[2][2] != 0:
            fail("expected the dragged reverb and the untouched modulation and chorus", controls)
    print("the dragged reverb, then modulation and chorus, reached the recording: %s" % controls)


def link(program):
    with Session(window_manager=True) as session:
        opener = session.path("bin")
        os.mkdir(opener)
        opened = session.path("opened-url")
        script = os.path.join(opener, "xdg-open")
        with open(script, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$*" > "%s"\n' % opened)
        os.chmod(script, stat.S_IRWXU)
        session.env["PATH"] = opener + os.pathsep + session.env["PATH"]
        start(session, program)
        wid, _ = session.window()
        window = session.client_geometry(wid)
        dialog, x, y = open_guide_page_8(session, wid, window)
        click(session, x + LINK_POINT[0], y + LINK_POINT[1])
        wait_or_fail(lambda: os.path.exists(opened), "the URL opener was not started")
        with open(opened) as f:
            url = f.read().strip()
        if url != HOMEPAGE_URL:
            fail("the URL opener got %r, not %r" % (url, HOMEPAGE_URL))
        session.close_dialog(dialog, "Return")
        quit_from_menu(session, wid, window)
    print("the link on page 8 reached the URL opener with %s" % url)


def open_guide_page_8(session, wid, window):
    click(session, window[0] + 300, window[1] + 250)
    open_menu(session, "alt+h")
    session.xdotool("key", "Up", "Return")  # the menu's last item: page 8
    guide, (x, y, _, _) = session.dialog(wid)
    return guide, x, y


def browser(program):
    """With no web browser to be found, the link's message box opens over page 8. Return and Esc,
    pressed after a click on the guide or on the main window, close the box alone: the guide
    stays open on page 8, where its link opens the box again."""
    for window_manager in (False, True):
        with Session(window_manager=window_manager) as session:
            # The program alone looks for programs where there are none; the test's tools do not.
            nothing = session.path("no-programs")
            os.mkdir(nothing)
            path, session.env["PATH"] = session.env["PATH"], nothing
            start(session, program)
            session.env["PATH"] = path
            wid, _ = session.window()
            window = session.client_geometry(wid)
            guide, x, y = open_guide_page_8(session, wid, window)
            for key, owner in (("Return", guide), ("Escape", wid)):
                click(session, x + LINK_POINT[0], y + LINK_POINT[1])
                boxes = wait_or_fail(lambda: [w for w in session.visible_windows() if w not in (wid, guide)],
                                     "the link on page 8 showed no message box without a browser")
                ox, oy, _, _ = session.client_geometry(owner)
                click(session, ox + 2, oy + 2)
                time.sleep(HANDED_BACK_S)
                session.xdotool("key", key)
                session.wait_closed(boxes[0])
                time.sleep(HANDED_BACK_S)
                if guide not in session.visible_windows():
                    fail("%s on the message box closed the guide behind it" % key)
            session.close_dialog(guide, "Escape")
            quit_from_menu(session, wid, window)
    print("the message box over page 8 took Return and Esc after clicks on its owners; the guide stayed")


def drag(session, origin, start, end):
    session.xdotool("mousemove", str(origin[0] + start[0]), str(origin[1] + start[1]), "mousedown", "1",
                    "mousemove", "--sync", str(origin[0] + end[0]), str(origin[1] + end[1]), "mouseup", "1")


def zoom(program):
    expected = expected_picture()
    with Session(window_manager=True) as session:
        start(session, program)
        wid, _ = session.window()
        window = session.client_geometry(wid)
        origin = session.view_origin(window)
        for i in range(ZOOM_DRAGS):
            if len(session.visible_windows()) != 1:
                fail("a dialog opened after %d drags" % i)
            drag(session, origin, ZOOM_CENTRE, (ZOOM_CENTRE[0] + ZOOM_HALF_SIDE, ZOOM_CENTRE[1]))
            time.sleep(DOUBLE_CLICK_S)
        notice, (x, y, _, _) = session.dialog(wid)
        click(session, x + NOTICE_OK[0], y + NOTICE_OK[1])
        session.wait_closed(notice)
        bad = None

        def reset():
            nonlocal bad
            bad = picture_mismatches(Screenshot(session.env), origin[0], origin[1], expected)
            return bad == 0

        if not wait_for(reset):
            fail("after the notice's OK, %d pixels differ from the start picture" % bad)
        quit_from_menu(session, wid, window)
    print("sixteen zoom drags reached the notice, and its OK brought back the start picture")


def main():
    program, mode = sys.argv[1], sys.argv[2]
    {"title": title, "voice": voice, "effect": effect, "link": link, "browser": browser, "zoom": zoom}[mode](program)


if __name__ == "__main__":
    main()
