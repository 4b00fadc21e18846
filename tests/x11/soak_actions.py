#!/usr/bin/python3
"""What a restless user does to the program, drawn at random: the pointer over the strip and the
window, drags on the picture, the letter keys and others with auto-repeat, the toolbar, the form's
controls, the menus, the automatic performance stopped by Ctrl, and the dialogs. Places are in the
view's client coordinates unless said otherwise.
"""
import subprocess
import time

from x11session import AUTO_BUTTON, CELL_WIDTH, CELLS, HALF, IMAGE_LEFT, IMAGE_TOP, STRIP_LEFT, STRIP_TOP

PICTURE = (IMAGE_LEFT, IMAGE_TOP, IMAGE_LEFT + 2 * HALF, IMAGE_TOP + 2 * HALF)  # left, top, right, bottom
ROW_HEIGHT = 20
KEY_ROW_TOP = STRIP_TOP + ROW_HEIGHT
STRIP_RIGHT = STRIP_LEFT + CELLS * CELL_WIDTH
ENTER = (149, 56)
SPIN_DOWN = (138, 31)
SPIN_UP = (160, 31)
SLIDER = (188, 332, 38)  # left and right end of the groove, its middle
TOOLBAR_Y = -15
INIT_X = 15
SCALE_XS = (48, 73, 98, 123, 148, 173, 198)  # C, Jpn, Jpn2, Jpn3, Dor, Oki, Gyp
VOICE_X = 230
EFFECT_X = 255
MENU_Y = -41
FILE_MENU_X = 30
HELP_MENU_X = 87
AUTO_MENU_X = 140
AUTO_MENU_ITEMS = 3     # 1/1, 3/1, 4/1
HELP_MENU_ITEMS = 9     # the About box, then the eight guide pages
STRIP_MOVES = (1, 20)
STRIP_MARGIN = (10, 5)     # beyond the strip's sides, and above and below it
WINDOW_MOVES = (1, 10)
WINDOW_MARGIN = 20         # beyond the window's edges
DRAG_REACH = {"tiny": (0, 2), "normal": (3, 35), "huge": (40, 300)}  # from the press, each way
DRAG_OUTSIDE_MARGIN = 60   # a drag ending anywhere up to this far outside the window
DRAG_STEPS = (1, 8)
QUICK_DRAG_SHARE = 0.3
SPIN_CLICKS = (1, 12)
SLIDER_MOVES = (1, 6)
SLIDER_REACH = (40, 30)    # beyond the groove's ends, and above and below it
MENU_STEPS = (0, 4)
PAUSES_S = (0.0, 0.02, 0.05, 0.1, 0.2, 0.4)  # between a user's steps: quick to unhurried
COMMAND_KEYS = "pmbud"
OTHER_KEYS = ("a", "c", "e", "q", "x", "z", "1", "5", "9", "Left", "Right", "Up", "Down", "Home", "End",
              "Prior", "Next", "Escape", "ctrl", "shift", "BackSpace")
HELD_KEY_S = (0.3, 1.5)    # held down, the server repeats the key
BURST_PRESSES = (2, 25)
BURST_DELAY_MS = (10, 60)
AUTO_RUN_S = (0.3, 10.0)   # until Ctrl: the performance itself lasts some forty seconds
CTRL_HOLD_S = 0.2
DIALOG_OPEN_S = 0.8
DIALOG_USES = (1, 6)
DIALOG_KEYS = ("Tab", "Left", "Right", "Up", "Down", "space", "Home", "End")
CLOSE_TRIES = 3
CLOSE_PAUSE_S = 0.5


class Hands:
    """The user's mouse and keyboard on the program's window; counts every event sent."""

    def __init__(self, session, main_window, rng):
        self.session = session
        self.origin = None  # of the view on the screen, once drawn
        self.main_window = main_window
        self.rng = rng
        self.events = 0

    # Low-level events.

    def send(self, *args, count=1):
        self.events += count
        self.session.xdotool(*args)

    def screen(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def move(self, point):
        x, y = self.screen(point)
        self.send("mousemove", str(x), str(y))

    def click(self, point):
        x, y = self.screen(point)
        self.send("mousemove", str(x), str(y), "click", "1", count=2)

    def key(self, name):
        self.send("key", name)

    def coin(self):
        return self.rng.random() < 0.5

    def pause(self):
        time.sleep(self.rng.choice(PAUSES_S))

    def window_rect(self):
        """The main window's client area on the screen: left, top, right, bottom."""
        left, top, width, height = self.session.client_geometry(self.main_window)
        return left, top, left + width, top + height

    def other_windows(self):
        """The windows the window manager holds besides the main one: the program's dialogs."""
        listing = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=self.session.env, capture_output=True,
                                 text=True).stdout
        ids = [int(word.strip(","), 16) for word in listing.split() if word.startswith("0x")]
        return [window for window in ids if window != int(self.main_window)]

    def random_view_point(self, margin=0):
        left, top, right, bottom = self.window_rect()
        x = self.rng.randrange(left - margin, right + margin)
        y = self.rng.randrange(top - margin, bottom + margin)
        return x - self.origin[0], y - self.origin[1]

    # What a user does.

    def moves_over_strip(self):
        for _ in range(self.rng.randint(*STRIP_MOVES)):
            x = self.rng.randrange(STRIP_LEFT - STRIP_MARGIN[0], STRIP_RIGHT + STRIP_MARGIN[0])
            y = self.rng.randrange(STRIP_TOP - STRIP_MARGIN[1], KEY_ROW_TOP + ROW_HEIGHT + STRIP_MARGIN[1])
            self.move((x, y))
            self.pause()

    def moves_over_window(self):
        for _ in range(self.rng.randint(*WINDOW_MOVES)):
            self.move(self.random_view_point(margin=WINDOW_MARGIN))
            self.pause()

    def drag_on_picture(self):
        left, top, right, bottom = PICTURE
        start = (self.rng.randrange(left, right), self.rng.randrange(top, bottom))
        size = self.rng.choice(sorted(DRAG_REACH) + ["outside"])
        if size == "outside":
            end = self.random_view_point(margin=DRAG_OUTSIDE_MARGIN)
        else:
            reach = self.rng.randint(*DRAG_REACH[size])
            end = (start[0] + self.rng.choice((-1, 1)) * reach, start[1] + self.rng.choice((-1, 1)) * reach)
        x, y = self.screen(start)
        steps = self.rng.randint(*DRAG_STEPS)
        if self.rng.random() < QUICK_DRAG_SHARE:
            # Quick, as in one flick of the wrist: press, moves and release with no pause.
            path = []
            for i in range(1, steps + 1):
                px, py = self.screen((start[0] + (end[0] - start[0]) * i // steps,
                                      start[1] + (end[1] - start[1]) * i // steps))
                path += ["mousemove", str(px), str(py)]
            self.send("mousemove", str(x), str(y), "mousedown", "1", *path, "mouseup", "1", count=steps + 3)
            return
        self.send("mousemove", str(x), str(y), "mousedown", "1", count=2)
        for i in range(1, steps + 1):
            self.pause()
            self.move((start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps))
        self.pause()
        self.send("mouseup", "1")

    def command_keys(self):
        key = self.rng.choice(COMMAND_KEYS)
        self.keys(key)

    def other_keys(self):
        self.keys(self.rng.choice(OTHER_KEYS))

    def keys(self, key):
        """A press, a key held until it repeats, or a burst of presses."""
        kind = self.rng.choice(("press", "held", "burst"))
        if kind == "press":
            self.key(key)
        elif kind == "held":
            self.send("keydown", key)
            time.sleep(self.rng.uniform(*HELD_KEY_S))
            self.send("keyup", key)
        else:
            presses = self.rng.randint(*BURST_PRESSES)
            self.send("key", "--repeat", str(presses), "--delay", str(self.rng.randint(*BURST_DELAY_MS)), key,
                      count=presses)

    def toolbar(self):
        self.click((self.rng.choice((INIT_X,) + SCALE_XS), TOOLBAR_Y))

    def spin(self):
        button = self.rng.choice((SPIN_DOWN, SPIN_UP))
        for _ in range(self.rng.randint(*SPIN_CLICKS)):
            self.click(button)
            self.pause()
        if self.coin():
            self.click(ENTER)

    def enter(self):
        self.click(ENTER)

    def slider(self):
        left, right, y = SLIDER
        x, sy = self.screen((self.rng.randrange(left, right), y))
        self.send("mousemove", str(x), str(sy), "mousedown", "1", count=2)
        for _ in range(self.rng.randint(*SLIDER_MOVES)):
            self.pause()
            self.move((self.rng.randrange(left - SLIDER_REACH[0], right + SLIDER_REACH[0]),
                       y + self.rng.randint(-SLIDER_REACH[1], SLIDER_REACH[1])))
        self.send("mouseup", "1")

    def menu(self):
        """A menu opened and closed again, or one of its harmless items chosen."""
        menu_x, items = self.rng.choice(((FILE_MENU_X, 0), (HELP_MENU_X, 0), (AUTO_MENU_X, AUTO_MENU_ITEMS)))
        how = self.rng.choice(("escape", "title", "elsewhere"))
        # Left and Right go to the next menu, whose title is not known to be the one clicked.
        steps = ("Down", "Up") if how == "title" else ("Down", "Up", "Left", "Right")
        self.click((menu_x, MENU_Y))
        self.pause()
        for _ in range(self.rng.randint(*MENU_STEPS)):
            self.key(self.rng.choice(steps))
            self.pause()
        if items and self.coin():
            # A meter: reopened, so the chosen item is known.
            self.key("Escape")
            self.click((menu_x, MENU_Y))
            for _ in range(self.rng.randint(1, items)):
                self.key("Down")
            self.key("Return")
            return
        if how == "escape":
            self.key("Escape")
            self.key("Escape")  # the first may only leave a submenu or go back to the bar
        elif how == "title":
            self.click((menu_x, MENU_Y))
        else:
            self.click(self.rng.choice((PICTURE[:2], (STRIP_LEFT, KEY_ROW_TOP + ROW_HEIGHT + 10))))
        time.sleep(CLOSE_PAUSE_S)
        if self.coin():
            self.key("Escape")

    def auto(self):
        """The automatic performance, stopped by Ctrl after a while."""
        self.click(AUTO_BUTTON)
        time.sleep(self.rng.uniform(*AUTO_RUN_S))
        self.send("keydown", "ctrl")
        time.sleep(CTRL_HOLD_S)
        self.send("keyup", "ctrl")

    def dialog(self):
        """The voice or effect dialog from the toolbar, or the About box or a guide page from the
        Help menu: used a little, then closed with Esc."""
        opener = self.rng.choice(("voice", "effect", "help"))
        if opener == "help":
            self.click((HELP_MENU_X, MENU_Y))
            for _ in range(self.rng.randint(1, HELP_MENU_ITEMS)):
                self.key("Down")
            self.key("Return")
        else:
            self.click((VOICE_X if opener == "voice" else EFFECT_X, TOOLBAR_Y))
        time.sleep(DIALOG_OPEN_S)
        for window in self.other_windows()[:1]:
            self.use_dialog(window)
        self.key("Escape")

    def use_dialog(self, window):
        left, top, width, height = self.session.client_geometry(str(window))
        for _ in range(self.rng.randint(*DIALOG_USES)):
            if self.coin():
                x, y = left + self.rng.randrange(width), top + self.rng.randrange(height)
                self.send("mousemove", str(x), str(y), "click", "1", count=2)
            else:
                self.key(self.rng.choice(DIALOG_KEYS))
            self.pause()

    def close_modals(self):
        """Whatever modal window is open closes with Esc; one that comes back at once (the
        zoom-limit notice shows again at every paint until confirmed) is confirmed with Return.
        Returns the windows still open after that."""
        for key in ("Escape",) * CLOSE_TRIES + ("Return",) * CLOSE_TRIES:
            if not self.other_windows():
                return []
            self.key(key)
            time.sleep(CLOSE_PAUSE_S)
        return self.other_windows()

    def close_box(self):
        """A click on the close box of the main window's frame."""
        self.events += 2  # the move and the click
        self.session.click_close_box(self.main_window)


# The mix: each action with its weight.
ACTIONS = (
    (Hands.moves_over_strip, 30),
    (Hands.moves_over_window, 8),
    (Hands.drag_on_picture, 10),
    (Hands.command_keys, 15),
    (Hands.other_keys, 6),
    (Hands.toolbar, 8),
    (Hands.spin, 6),
    (Hands.enter, 4),
    (Hands.slider, 5),
    (Hands.menu, 5),
    (Hands.auto, 2),
    (Hands.dialog, 3),
)
