#!/usr/bin/python3
"""scripts/setup.sh against stand-ins for dpkg-query, apt-get, id and sleep, so nothing is
installed and no time passes: what each list asks for, the wait while another package manager
holds the lock, and a package left out where it would remove one the machine has.

usage: setup_script.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = sys.argv.pop(1)
SETUP = os.path.join(SOURCE_DIR, "scripts", "setup.sh")
# Written here apart from the script's lists: what a user's machine must never get from the
# set-up, since only tests use it (servers beside the user's own, a window manager, test tools).
TEST_ONLY = {"libgtest-dev", "libgmock-dev", "libbenchmark-dev", "xvfb", "xdotool", "imagemagick",
             "x11-utils", "openbox", "pulseaudio", "pulseaudio-utils", "sox", "python3-mido",
             "python3-xlib", "lintian", "pipewire", "pipewire-pulse", "wireplumber", "jackd2", "weston"}
LOCK_MESSAGE = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)"

STAND_INS = {
    # Every package is missing, or those $MISSING names.
    "dpkg-query": 'case " ${MISSING:-$*} " in *" $3 "*) exit 1 ;; esac; echo "install ok installed"',
    "id": "echo 0",
    "sleep": 'echo "$1" >>"$STAND_IN_LOG/sleeps"',
    # Installing $REMOVING takes away $REMOVED_BY_IT, as apt says it would (as PulseAudio's package
    # does PipeWire's desktop ones): refused under --no-remove, logged as removed otherwise. A
    # simulation stops there; the rest fails with the lock message as often as $LOCKED_TRIES says,
    # then succeeds; or as $APT_FAILS says.
    "apt-get": """
case " $* " in *" install "*" ${REMOVING:-none} "*)
  echo "The following packages will be REMOVED:"
  echo "  $REMOVED_BY_IT"
  case " $* " in
    *" --no-remove "*) echo "E: Packages need to be removed but remove is disabled." >&2; exit 100 ;;
    *) echo "$REMOVED_BY_IT" >>"$STAND_IN_LOG/removed" ;;
  esac
esac
case " $* " in *" --simulate "*) exit 0 ;; esac
echo "$*" >>"$STAND_IN_LOG/apt"
echo "$LC_ALL $DEBIAN_FRONTEND" >>"$STAND_IN_LOG/apt-environment"
tries=$(cat "$STAND_IN_LOG/tries" 2>/dev/null || echo 0)
echo $((tries + 1)) >"$STAND_IN_LOG/tries"
if [ -n "${APT_FAILS:-}" ]; then echo "$APT_FAILS" >&2; exit 100; fi
if [ "$tries" -lt "${LOCKED_TRIES:-0}" ]; then echo "%s" >&2; exit 100; fi
""" % LOCK_MESSAGE,
}


class SetupScript(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.bin = os.path.join(self.folder.name, "bin")
        self.log = os.path.join(self.folder.name, "log")
        os.mkdir(self.bin)
        os.mkdir(self.log)
        for name, body in STAND_INS.items():
            path = os.path.join(self.bin, name)
            with open(path, "w") as script:
                script.write("#!/bin/sh\n" + body + "\n")
            os.chmod(path, 0o755)

    def tearDown(self):
        self.folder.cleanup()

    def run_setup(self, *arguments, **environment):
        env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"], STAND_IN_LOG=self.log,
                   **environment)
        return subprocess.run(["bash", SETUP, *arguments], env=env, capture_output=True, text=True)

    def logged(self, name):
        try:
            with open(os.path.join(self.log, name)) as log:
                return log.read().splitlines()
        except FileNotFoundError:
            return []

    def installed(self):
        lines = [line.split() for line in self.logged("apt") if line.startswith("install")]
        self.assertEqual(len(lines), 1, lines)
        return {word for word in lines[0][1:] if not word.startswith("-")}

    def test_user_set_up_holds_no_test_only_package(self):
        result = self.run_setup()
        self.assertEqual(result.returncode, 0, result.stderr)
        user = self.installed()
        self.assertIn("qt6-base-dev", user)
        self.assertEqual(user & TEST_ONLY, set())

    def test_tests_option_adds_the_test_packages(self):
        result = self.run_setup("--tests")
        self.assertEqual(result.returncode, 0, result.stderr)
        everything = self.installed()
        self.assertIn("qt6-base-dev", everything)
        self.assertTrue({"xvfb", "openbox", "pulseaudio", "libgtest-dev", "lintian"} <= everything)

    def test_nothing_removed_for_a_test_package(self):
        # A GNOME desktop's PipeWire packages declare a conflict with PulseAudio's.
        result = self.run_setup("--tests", REMOVING="pulseaudio", REMOVED_BY_IT="pipewire-audio pipewire-alsa")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.logged("removed"), [])
        everything = self.installed()
        self.assertNotIn("pulseaudio", everything)
        self.assertTrue({"pipewire", "pipewire-pulse", "pulseaudio-utils", "xvfb"} <= everything)
        self.assertIn("Not installing pulseaudio: it would remove pipewire-audio pipewire-alsa", result.stdout)
        for line in self.logged("apt"):
            if line.startswith("install"):
                self.assertIn("--no-remove", line.split())

    def test_a_package_left_out_needs_no_root_at_the_next_run(self):
        result = self.run_setup("--tests", MISSING="pulseaudio", REMOVING="pulseaudio", REMOVED_BY_IT="pipewire-audio")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Not installing pulseaudio", result.stdout)
        self.assertEqual(self.logged("apt"), [])

    def test_waits_for_another_package_manager(self):
        # apt speaks the user's language unless told otherwise.
        result = self.run_setup(LOCKED_TRIES="3", LANG="ja_JP.UTF-8", LC_ALL="ja_JP.UTF-8")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(set(self.logged("apt-environment")), {"C noninteractive"})
        self.assertEqual(result.stdout.count("waiting"), 1, result.stdout)
        self.assertEqual(len(self.logged("sleeps")), 3)
        self.installed()

    def test_gives_up_on_a_lock_held_too_long(self):
        result = self.run_setup(LOCKED_TRIES="1000", TOVARIN_SETUP_LOCK_WAIT="20")
        self.assertEqual(result.returncode, 1)
        self.assertIn("still holds the lock after 20 s", result.stderr)
        self.assertEqual(len(self.logged("sleeps")), 4)

    def test_other_failures_end_at_once(self):
        for failure in ("E: Unable to locate package qt6-base-dev",
                        "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)\n"
                        "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), are you root?"):
            with self.subTest(failure=failure.splitlines()[-1]):
                result = self.run_setup(APT_FAILS=failure)
                self.assertEqual(result.returncode, 1)
                self.assertIn(failure.splitlines()[-1], result.stderr)
                self.assertIn("could not install", result.stderr)
                self.assertEqual(self.logged("sleeps"), [])


if __name__ == "__main__":
    unittest.main()
