#!/usr/bin/python3
"""Ending the program as a user does: by the close box under a window manager, by File > Exit
where there is none."""
import subprocess

from x11session import EXIT_WAIT_S, fail, wait_for


def open_menu(session, keys):
    """Opens a menu of the main window by its keys, in the window that has the keyboard, and
    waits until it shows."""
    menu_opened_by(session, "key", keys)


def menu_opened_by(session, *action):
    """Does the xdotool action and waits until a menu shows (a window of the program's besides
    those it had)."""
    before = set(session.visible_windows())
    session.xdotool(*action)
    if not wait_for(lambda: set(session.visible_windows()) - before):
        fail("%s opened no menu" % " ".join(action))


def close_menus(session, wid, *keys):
    """Presses the keys that close the open menus and waits until the main window alone shows."""
    session.xdotool("key", *keys)
    if not wait_for(lambda: session.visible_windows() == [wid]):
        fail("%s left a menu open" % " ".join(keys))


def exit_by_menu(session):
    """File > Exit by its keys."""
    open_menu(session, "alt+f")
    session.xdotool("key", "x")


def close_window(session, wid, window_manager):
    """Ends the program; returns its exit status."""
    if window_manager:
        session.click_close_box(wid)
    else:
        exit_by_menu(session)
    try:
        return session.app.wait(timeout=EXIT_WAIT_S)
    except subprocess.TimeoutExpired:
        fail("the program did not end when its window was closed")
