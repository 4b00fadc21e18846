#!/usr/bin/python3
"""Ending the program as a user does: by the close box under a window manager, by File > Exit
where there is none."""
import subprocess
import time

from x11session import EXIT_WAIT_S, fail

MENU_PAUSE_S = 0.5


def exit_by_menu(session):
    """File > Exit by its keys, in the window that has the keyboard."""
    session.xdotool("key", "alt+f")
    time.sleep(MENU_PAUSE_S)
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
