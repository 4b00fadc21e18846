#!/usr/bin/python3
"""Runs a test as from a terminal of a desktop: the runtime folder and the variables that lead to
the desktop's session bus, sound servers, Wayland display and session manager point at sockets of
this script's own, which listen. The test must pass without connecting to any of them.

usage: desktop_terminal.py COMMAND...
"""
import os
import select
import socket
import subprocess
import sys
import tempfile
import threading

# Each stand-in's socket in the runtime folder, and the variables that name it as a desktop's do.
STAND_INS = {
    "session bus": ("bus", {"DBUS_SESSION_BUS_ADDRESS": "unix:path=%s"}),
    "PulseAudio": ("pulse/native", {"PULSE_SERVER": "unix:%s"}),
    "PipeWire": ("pipewire-0", {"PIPEWIRE_REMOTE": "%s"}),
    "Wayland compositor": ("wayland-0", {"WAYLAND_DISPLAY": "%s"}),
    "session manager": ("ice", {"SESSION_MANAGER": "local/desktop:%s"}),
}


class StandIns(threading.Thread):
    """Accepts every connection to the stand-ins' sockets, closes it at once (the client gets an
    error, not a wait) and notes whose it was."""

    def __init__(self, runtime):
        super().__init__(daemon=True)
        self.environment = {"XDG_RUNTIME_DIR": runtime}
        self.contacted = set()
        self._sockets = {}
        for name, (relative, variables) in STAND_INS.items():
            path = os.path.join(runtime, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(path)
            listener.listen()
            self._sockets[listener] = name
            self.environment.update({variable: form % path for variable, form in variables.items()})
        self._finish_read, self._finish_write = os.pipe()

    def run(self):
        while True:
            ready = select.select([*self._sockets, self._finish_read], [], [])[0]
            for listener in ready:
                if listener in self._sockets:
                    listener.accept()[0].close()
                    self.contacted.add(self._sockets[listener])
            if self._finish_read in ready:
                return

    def finish(self):
        os.write(self._finish_write, b"x")
        self.join()


def main():
    with tempfile.TemporaryDirectory() as runtime:
        stand_ins = StandIns(runtime)
        stand_ins.start()
        status = subprocess.run(sys.argv[1:], env=dict(os.environ, **stand_ins.environment)).returncode
        stand_ins.finish()
    if status != 0:
        sys.exit(status)
    if stand_ins.contacted:
        sys.exit("the test reached the desktop's " + ", ".join(sorted(stand_ins.contacted)))
    print("nothing reached the desktop's " + ", ".join(STAND_INS))


if __name__ == "__main__":
    main()
