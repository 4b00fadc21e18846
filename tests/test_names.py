#!/usr/bin/python3
"""Every test's name is readable and the same in every build, so that a name copied from one run
into `ctest -R` matches in the next: no parameter printed as its raw bytes.

usage: test_names.py BUILD_DIR
"""
import re
import subprocess
import sys

listing = subprocess.run(["ctest", "--test-dir", sys.argv[1], "-N"], capture_output=True, text=True,
                         check=True).stdout
names = re.findall(r"^\s*Test\s+#\d+: (.*)$", listing, re.MULTILINE)
raw = [name for name in names if re.search(r"byte object <", name)]
if not names or raw:
    sys.exit("test names that print their parameters' bytes:\n" + "\n".join(raw) if raw else "no tests listed")
